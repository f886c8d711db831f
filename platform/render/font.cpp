/*
 * Maps a TrueType file into memory and bakes its glyphs into a single coverage bitmap per pixel
 * size. Loading yields a face that owns the mapping; baking packs the fixed character ranges,
 * enlarging the bitmap until they fit, and converts the packer's results to y-up boxes and texture
 * coordinates. The finished atlas answers glyph lookups from its own tables but goes back to the
 * face for kerning.
 */
#include "platform/render/font.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>

#include "platform/log/log.h"

// Compiled here with internal linkage, as the image decoder is.
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

namespace av {
namespace {

struct Range {
    char32_t first;
    int count;
};
// First code point and count: {32, 95} covers 32 to 126. A character added here is baked and found
// by glyph() with no other change.
constexpr Range kRanges[] = {{32, 95},     {160, 96},    {0x2013, 2}, {0x2018, 2}, {0x201C, 2}, {0x2022, 1},
                             {0x2026, 1},  {0x20AC, 1},  {0x2190, 4}, {0x2605, 2}};

}  // namespace

// The font file is mapped, not read: only the tables and glyphs in use are
// ever loaded into memory.
struct FontFace::Impl {
    // `info` points into the mapping, so the mapping must last as long as the face does.
    ~Impl() {
        if (data) munmap(data, size);
    }
    unsigned char* data = nullptr;
    std::size_t size = 0;
    stbtt_fontinfo info{};
};

FontFace::FontFace(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
FontFace::~FontFace() = default;

std::unique_ptr<FontFace> FontFace::load(const std::filesystem::path& file) {
    const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat status {};
    if (fd < 0 || fstat(fd, &status) != 0) {
        if (fd >= 0) close(fd);
        log().write("FONT: [" + file.string() + "] cannot be read, no text is drawn");
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    // mmap refuses a length of zero, so an empty file skips it, leaves `data` null and is reported
    // below as not a font.
    if (status.st_size > 0) {
        void* mapped = mmap(nullptr, static_cast<std::size_t>(status.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
        if (mapped == MAP_FAILED) {
            close(fd);
            log().write("FONT: [" + file.string() + "] cannot be read, no text is drawn");
            return nullptr;
        }
        impl->data = static_cast<unsigned char*>(mapped);
        impl->size = static_cast<std::size_t>(status.st_size);
    }
    // The mapping stays valid after the descriptor is closed.
    close(fd);
    const int offset = impl->data ? stbtt_GetFontOffsetForIndex(impl->data, 0) : -1;
    if (!impl->data || offset < 0 || !stbtt_InitFont(&impl->info, impl->data, offset)) {
        log().write("FONT: [" + file.string() + "] is not a TrueType font, no text is drawn");
        return nullptr;
    }
    return std::unique_ptr<FontFace>(new FontFace(std::move(impl)));
}

std::unique_ptr<GlyphAtlas> FontFace::bake(int pixel_size) const {
    pixel_size = std::clamp(pixel_size, 4, 256);
    auto atlas = std::make_unique<GlyphAtlas>();
    atlas->pixel_size = pixel_size;
    atlas->face_ = this;
    // Font units to pixels, chosen so that ascent to descent spans `pixel_size`.
    atlas->scale_ = stbtt_ScaleForPixelHeight(&impl_->info, static_cast<float>(pixel_size));
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&impl_->info, &ascent, &descent, &gap);
    atlas->ascent = static_cast<float>(ascent) * atlas->scale_;
    // The font gives descent as a negative number; the atlas keeps it as a positive distance.
    atlas->descent = static_cast<float>(-descent) * atlas->scale_;
    atlas->line_height = static_cast<float>(ascent - descent + gap) * atlas->scale_;

    int glyph_count = 0;
    for (const Range& r : kRanges) glyph_count += r.count;
    // One flat array in kRanges order, with each pack range pointing at its own slice. It must not
    // be resized once those pointers are taken, and the loop that fills the glyphs must walk the
    // ranges in the same order.
    std::vector<stbtt_packedchar> packed(static_cast<std::size_t>(glyph_count));
    std::vector<stbtt_pack_range> ranges;
    std::size_t next = 0;
    for (const Range& r : kRanges) {
        stbtt_pack_range pr{};
        pr.font_size = static_cast<float>(pixel_size);
        pr.first_unicode_codepoint_in_range = static_cast<int>(r.first);
        pr.num_chars = r.count;
        pr.chardata_for_range = packed.data() + next;
        next += static_cast<std::size_t>(r.count);
        ranges.push_back(pr);
    }
    // Start from a square about the glyphs' area and grow until they fit.
    const float cell = static_cast<float>(pixel_size) * 1.2f + 2.0f;
    // There are 206 glyphs. At size 20 a cell is 26, so the estimate is 26² × 206 × 0.55, about
    // 76,600 pixels; 256² falls short and the side becomes 512.
    int side = 64;
    while (static_cast<float>(side) * static_cast<float>(side) < cell * cell * static_cast<float>(glyph_count) * 0.55f) side *= 2;
    int width = side;
    int height = side;
    for (;;) {
        // Each attempt starts from a blank bitmap of the new size.
        atlas->coverage.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
        stbtt_pack_context pc;
        bool fitted = false;
        // The padding of 1 leaves a gap between glyphs, so that linear filtering does not pick up
        // a neighbour's edge.
        if (stbtt_PackBegin(&pc, atlas->coverage.data(), width, height, 0, 1, nullptr)) {
            fitted = stbtt_PackFontRanges(&pc, impl_->data, 0, ranges.data(), static_cast<int>(ranges.size())) != 0;
            stbtt_PackEnd(&pc);
        }
        // Width and height double in turn: 512 × 512, 1024 × 512, 1024 × 1024. The width limit
        // bounds the loop.
        if (fitted || width >= 4096) break;
        (height < width ? height : width) *= 2;
    }
    atlas->width = width;
    atlas->height = height;

    next = 0;
    for (const Range& r : kRanges) {
        for (int i = 0; i < r.count; ++i, ++next) {
            const stbtt_packedchar& pc = packed[next];
            Glyph g;
            g.x0 = pc.xoff;
            g.x1 = pc.xoff2;
            // The signs flip and the ends swap: offsets -12 and 3 become y1 = 12 and y0 = -3.
            g.y0 = -pc.yoff2;  // stb measures down from the baseline
            g.y1 = -pc.yoff;
            g.s0 = static_cast<float>(pc.x0) / static_cast<float>(width);
            g.s1 = static_cast<float>(pc.x1) / static_cast<float>(width);
            g.t0 = static_cast<float>(pc.y0) / static_cast<float>(height);
            g.t1 = static_cast<float>(pc.y1) / static_cast<float>(height);
            g.advance = pc.xadvance;
            const char32_t c = r.first + static_cast<char32_t>(i);
            // Latin-1 is indexed directly; the few signs above it go into the map.
            if (c < 256) atlas->latin_[c] = g;
            else atlas->others_[c] = g;
        }
    }
    return atlas;
}

const Glyph& GlyphAtlas::glyph(char32_t c) const {
    // The control ranges 0–31 and 127–159 are not baked, so their slots are empty and "?" stands
    // in.
    if (c < 256) return latin_[c < 32 || (c >= 127 && c < 160) ? U'?' : c];
    const auto it = others_.find(c);
    return it != others_.end() ? it->second : latin_[U'?'];
}

// The face stores kerning in font units, hence the scale. An atlas that did not come from bake()
// has no face and no kerning.
float GlyphAtlas::kerning(char32_t left, char32_t right) const {
    if (!face_) return 0.0f;
    return static_cast<float>(stbtt_GetCodepointKernAdvance(&face_->impl_->info, static_cast<int>(left),
                                                            static_cast<int>(right))) * scale_;
}

}  // namespace av
