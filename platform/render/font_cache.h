#pragma once
// Glyph atlases of the UI's two faces (font.h), baked per face and pixel size
// and uploaded as one-channel textures for UiBatch's coverage mode. The least
// recently used size goes when the cache is full.

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/render/font.h"
#include "platform/render/gl.h"

namespace av {

class UiBatch;

class FontCache {
public:
    struct Entry {
        bool bold = false;
        std::unique_ptr<GlyphAtlas> atlas;
        GLuint texture = 0;
    };

    /// Needs the OpenGL context current.
    explicit FontCache(std::size_t capacity);
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    /// The bold face falls back to the regular one; null when neither loaded.
    /// Valid until the next call. A bake flushes `batch` first: what it holds
    /// may use the texture that goes, and the upload changes the binding.
    const Entry* get(bool bold, int pixel_size, UiBatch& batch);
    /// Whether `get` would find that face and size baked already.
    bool has(bool bold, int pixel_size) const;

private:
    std::size_t capacity_;
    std::unique_ptr<FontFace> regular_;
    std::unique_ptr<FontFace> bold_;
    std::vector<Entry> entries_;  // most recently used last
};

}  // namespace av
