#pragma once
// A textured rectangle placed in screen pixels (origin at the lower-left
// corner), with a hit test for touches: the on-screen stick's handle. Drawn by
// the renderer in window mode; the image is named, and the renderer loads it
// by that name.
//
// Scene file: {"class": "ScreenTexture", "fields": {"rect": [998, 79, 192, 192],
//              "texture": "handle", "color": [1, 1, 1, 1]}}

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/core/registry.h"

namespace av {

/// A rectangle on the screen in pixels, origin at the lower-left corner.
struct ScreenRectangle {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    /// Hit test: inclusive of the lower and left edges, exclusive of the upper
    /// and right ones, so rectangles that share an edge never both hold a
    /// point. A rectangle of zero or negative size holds nothing.
    bool contains(glm::vec2 point) const;

    bool operator==(const ScreenRectangle&) const = default;
};

/// Written in scene files as [x, y, width, height].
template <>
struct FieldCodec<ScreenRectangle> {
    static const char* type_name() { return "screen rectangle"; }
    static nlohmann::json to_json(const ScreenRectangle& r) { return {r.x, r.y, r.width, r.height}; }
    static std::string from_json(const nlohmann::json& j, ScreenRectangle& out, const RefResolver&);
    static RefTarget target(const ScreenRectangle&, int) { return {}; }
};

/// A decoded image resource.
struct ImageResource {
    std::string name;
    int width = 0;
    int height = 0;
    /// RGBA, 8 bits a channel, rows from the top of the image.
    std::vector<std::uint8_t> pixels;
};

/// The image resource of that name, decoded from content/images/NAME.png.
/// Nullopt when the name is empty or leaves the content directory, the file is
/// missing, or it is not a PNG image (that last case is logged).
std::optional<ImageResource> load_image(const std::string& name);

class ScreenTexture : public Component {
public:
    /// Where it is drawn, in screen pixels.
    ScreenRectangle rect;
    /// The image resource's name (empty: nothing is drawn).
    std::string texture;
    /// Tint, RGBA in 0..1; alpha is the opacity.
    glm::vec4 color{1.0f, 1.0f, 1.0f, 1.0f};

    static void bind(Binder<ScreenTexture>& b);
};

}  // namespace av
