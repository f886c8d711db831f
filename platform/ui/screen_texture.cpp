/*
 * Holds the hit test and scene-file reading of screen rectangles, and the decoding of PNG files
 * into pixels. The component only carries fields; load_image works apart from it, from a name to a
 * result that owns its pixels.
 */
#include "platform/ui/screen_texture.h"

#include <system_error>

#include "platform/log/log.h"
#include "platform/scenes/content.h"

// The decoder is compiled here with internal linkage, so another translation
// unit that compiles stb_image for itself cannot clash with it at link time.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

namespace av {

bool ScreenRectangle::contains(glm::vec2 point) const {
    // With x 998 and width 192, a point at 998 is inside and one at 1190 is outside.
    return point.x >= x && point.x < x + width && point.y >= y && point.y < y + height;
}

std::string FieldCodec<ScreenRectangle>::from_json(const nlohmann::json& j, ScreenRectangle& out,
                                                   const RefResolver&) {
    glm::vec4 v{};
    std::string error = detail::vector_from_json<4>(j, v, "[x, y, width, height]");
    // out is written only on success, so a bad value leaves the caller's rectangle as it was.
    if (error.empty()) out = {v.x, v.y, v.z, v.w};
    return error;
}

std::optional<ImageResource> load_image(const std::string& name) {
    if (name.empty()) return std::nullopt;
    const auto path = content_path("images/" + name + ".png");
    std::error_code ec;
    // The error_code form does not throw when the file system reports an error; the image then
    // counts as missing.
    if (!path || !std::filesystem::is_regular_file(*path, ec)) return std::nullopt;

    int width = 0;
    int height = 0;
    int channels_in_file = 0;
    // The final 4 asks for RGBA whatever the file holds, which is why the size below uses 4 and
    // not channels_in_file.
    stbi_uc* data = stbi_load(path->c_str(), &width, &height, &channels_in_file, 4);
    if (!data) {
        log().write("IMAGE: [" + name + "] " + path->string() + " is not a readable PNG image (" +
                    stbi_failure_reason() + "), no texture");
        return std::nullopt;
    }
    ImageResource image{name, width, height, {}};
    // The casts come before the multiplication, so the byte count is worked out in size_t rather
    // than int.
    image.pixels.assign(data, data + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    stbi_image_free(data);
    return image;
}

void ScreenTexture::bind(Binder<ScreenTexture>& b) {
    b.field("rect", &ScreenTexture::rect);
    b.field("texture", &ScreenTexture::texture);
    b.field("color", &ScreenTexture::color);
}

}  // namespace av

AV_REGISTER_COMPONENT_AS(av::ScreenTexture, "ScreenTexture")
