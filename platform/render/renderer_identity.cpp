/*
 * Recognises software renderers by searching the lowercased name for known words, so "Google
 * SwiftShader" matches "swiftshader".
 */
#include "platform/render/renderer_identity.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace av {

bool names_software_renderer(std::string_view name) {
    std::string lower(name);
    // Taking unsigned char matters, since std::tolower is undefined for negative values.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    for (const char* word : {"llvmpipe", "softpipe", "swiftshader", "software"}) {
        if (lower.find(word) != std::string::npos) return true;
    }
    return false;
}

}  // namespace av
