#pragma once
// GPU textures of image resources (content/images/NAME.png), made on first
// use and kept for the run. A name without an image is remembered too, and
// logged once, so the renderer draws a plain rectangle for it without
// looking for the file again.

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/gl.h"

namespace av {

struct Texture {
    GLuint id = 0;
    int width = 0;
    int height = 0;
};

class TextureCache {
public:
    TextureCache();
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    /// The image's texture; null when there is no such image.
    const Texture* find(const std::string& name);

private:
    std::unordered_map<std::string, Texture> textures_;  // id 0: no image of that name
};

/// Makes an RGBA texture (rows from the top) with mipmaps, edges clamped.
Texture make_texture(int width, int height, const unsigned char* rgba);

/// An RGBA image of `width` × `height` pixels at half the size (at least
/// 1 × 1): each pixel the average of the 2 × 2 it covers, the last row or
/// column repeated where the size is odd.
std::vector<unsigned char> half_size(const unsigned char* rgba, int width, int height);

}  // namespace av
