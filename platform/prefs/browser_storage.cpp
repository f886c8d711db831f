/*
 * Calls the page's JavaScript function, which must be set on Module beforehand.
 */
#include "platform/prefs/browser_storage.h"

#include <emscripten.h>

namespace av {

void persist_browser_storage() {
    EM_ASM({ Module.aerovelt_persist(); });
}

}  // namespace av
