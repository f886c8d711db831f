/*
 * Hands out glyph atlases with their textures, baking one on the first request for a face and
 * size. The order of entries_ is the record of use: a hit or a new entry goes to the back and
 * eviction takes the front. Construction, baking and destruction belong on the thread with the GL
 * context.
 */
#include "platform/render/font_cache.h"

#include <algorithm>

#include "platform/render/ui_batch.h"

namespace av {

// A capacity of 0 counts as 1, so get() never evicts from an empty list.
FontCache::FontCache(std::size_t capacity)
    : capacity_(std::max<std::size_t>(capacity, 1)),
      regular_(FontFace::load(kRegularFontFile)),
      bold_(FontFace::load(kBoldFontFile)) {}

FontCache::~FontCache() {
    for (Entry& e : entries_) gl::DeleteTextures(1, &e.texture);
}

bool FontCache::has(bool bold, int pixel_size) const {
    const bool is_bold = bold && bold_;
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& e) { return e.bold == is_bold && e.atlas->pixel_size == pixel_size; });
}

const FontCache::Entry* FontCache::get(bool bold, int pixel_size, UiBatch& batch) {
    const FontFace* face = bold && bold_ ? bold_.get() : regular_.get();
    if (!face) return nullptr;
    const bool is_bold = face == bold_.get();
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if (it->bold == is_bold && it->atlas->pixel_size == pixel_size) {
            // Moves the hit to the back and keeps the order of the rest: with a, b, c, d, a hit on
            // b leaves a, c, d, b.
            if (it != entries_.end() - 1) std::rotate(it, it + 1, entries_.end());
            return &entries_.back();
        }
    }
    batch.flush();
    if (entries_.size() >= capacity_) {
        gl::DeleteTextures(1, &entries_.front().texture);
        entries_.erase(entries_.begin());
    }
    Entry e;
    e.bold = is_bold;
    e.atlas = face->bake(pixel_size);
    gl::GenTextures(1, &e.texture);
    gl::BindTexture(GL_TEXTURE_2D, e.texture);
    // Coverage rows are packed one byte per pixel; the default alignment of 4 would misread widths
    // that are not multiples of 4.
    gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_R8, e.atlas->width, e.atlas->height, 0, GL_RED, GL_UNSIGNED_BYTE,
                   e.atlas->coverage.data());
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    entries_.push_back(std::move(e));
    return &entries_.back();
}

}  // namespace av
