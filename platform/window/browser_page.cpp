#include "platform/window/browser_page.h"

#include <initializer_list>

#include <SDL2/SDL.h>
#include <emscripten.h>

namespace av {

glm::ivec2 browser_page_size(glm::ivec2 fallback) {
    const int w = EM_ASM_INT({ return window.innerWidth | 0; });
    const int h = EM_ASM_INT({ return window.innerHeight | 0; });
    return w > 0 && h > 0 ? glm::ivec2{w, h} : fallback;
}

}  // namespace av

// The page's back navigation (the phone's back key, the browser's back button)
// arrives as the back key, as on Android.
extern "C" EMSCRIPTEN_KEEPALIVE void aerovelt_back() {
    for (const Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event e{};
        e.type = type;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = SDLK_AC_BACK;
        e.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
        SDL_PushEvent(&e);
    }
}
