#pragma once
// The page around the game's canvas in the browser build.

#include <glm/vec2.hpp>

namespace av {

/// The page's size in CSS pixels, `fallback` when it has none (a hidden tab).
glm::ivec2 browser_page_size(glm::ivec2 fallback);

}  // namespace av
