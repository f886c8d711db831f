#include "platform/render/texture_cache.h"

#include "platform/log/log.h"
#include "platform/ui/screen_texture.h"

namespace av {

Texture make_texture(int width, int height, const unsigned char* rgba) {
    Texture t{0, width, height};
    gl::GenTextures(1, &t.id);
    gl::BindTexture(GL_TEXTURE_2D, t.id);
    gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    gl::GenerateMipmap(GL_TEXTURE_2D);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return t;
}

TextureCache::TextureCache() {
    const unsigned char white[4] = {255, 255, 255, 255};
    white_ = make_texture(1, 1, white);
}

TextureCache::~TextureCache() {
    for (auto& [name, t] : textures_) {
        if (t.id) gl::DeleteTextures(1, &t.id);
    }
    gl::DeleteTextures(1, &white_.id);
}

const Texture* TextureCache::find(const std::string& name) {
    if (name.empty()) return nullptr;
    auto it = textures_.find(name);
    if (it == textures_.end()) {
        Texture t;
        if (const std::optional<ImageResource> image = load_image(name)) {
            t = make_texture(image->width, image->height, image->pixels.data());
        } else {
            log().write("RENDER: [" + name + "] no image content/images/" + name + ".png, drawn as a plain rectangle");
        }
        it = textures_.emplace(name, t).first;
    }
    return it->second.id ? &it->second : nullptr;
}

}  // namespace av
