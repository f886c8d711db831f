#include "platform/render/texture_cache.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <utility>
#include <vector>

#include <glm/common.hpp>
#include <glm/vector_relational.hpp>

#include "platform/log/log.h"
#include "platform/render/resample.h"
#include "platform/ui/screen_texture.h"

namespace av {

// Averages blocks of 2 by 2 pixels, rounding to nearest. An odd last column or row is left out: a
// width of 5 gives 2, from columns 0 to 3. The clamping in `at` matters only when a side is 1,
// where that single row or column counts twice.
std::vector<unsigned char> half_size(const unsigned char* rgba, int width, int height) {
    const int w = std::max(width / 2, 1);
    const int h = std::max(height / 2, 1);
    std::vector<unsigned char> out(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    auto at = [&](int x, int y, int c) {
        return static_cast<int>(rgba[(static_cast<std::size_t>(std::min(y, height - 1)) * static_cast<std::size_t>(width) +
                                      static_cast<std::size_t>(std::min(x, width - 1))) * 4 + static_cast<std::size_t>(c)]);
    };
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            for (int c = 0; c < 4; ++c) {
                const int sum = at(2 * x, 2 * y, c) + at(2 * x + 1, 2 * y, c) + at(2 * x, 2 * y + 1, c) +
                                at(2 * x + 1, 2 * y + 1, c);
                out[(static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4 +
                    static_cast<std::size_t>(c)] = static_cast<unsigned char>((sum + 2) / 4);
            }
        }
    }
    return out;
}

void premultiply(std::vector<unsigned char>& rgba) {
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
        const int a = rgba[i + 3];
        // Adding 127 rounds to nearest, so full alpha leaves a colour unchanged and zero alpha
        // makes it black.
        for (std::size_t c = 0; c < 3; ++c) rgba[i + c] = static_cast<unsigned char>((rgba[i + c] * a + 127) / 255);
    }
}

std::pair<glm::vec2, glm::vec2> opaque_bounds(const unsigned char* rgba, int width, int height) {
    // The box starts inside out, so an image without a visible pixel fails the test below and
    // gives two zero corners. The upper ends are exclusive: visible columns 2 to 6 of 10 give 0.2
    // to 0.7.
    int x0 = width, y0 = height, x1 = 0, y1 = 0;
    for (int y = 0; y < height; ++y) {
        const unsigned char* row = rgba + static_cast<std::size_t>(y) * static_cast<std::size_t>(width) * 4;
        for (int x = 0; x < width; ++x) {
            if (row[x * 4 + 3] == 0) continue;
            x0 = std::min(x0, x);
            x1 = std::max(x1, x + 1);
            y0 = std::min(y0, y);
            y1 = std::max(y1, y + 1);
        }
    }
    if (x1 <= x0 || y1 <= y0) return {glm::vec2(0.0f), glm::vec2(0.0f)};
    const glm::vec2 size(static_cast<float>(width), static_cast<float>(height));
    return {glm::vec2(static_cast<float>(x0), static_cast<float>(y0)) / size,
            glm::vec2(static_cast<float>(x1), static_cast<float>(y1)) / size};
}

std::vector<glm::vec2> opaque_row_runs(const unsigned char* rgba, int width, int height) {
    std::vector<glm::vec2> runs;
    int first = -1;  // the first row of the run being gathered
    int last = -1;   // its last row with any opacity
    auto close_run = [&] {
        runs.push_back(glm::vec2(static_cast<float>(first), static_cast<float>(last + 1)) / static_cast<float>(height));
    };
    for (int y = 0; y < height; ++y) {
        const unsigned char* row = rgba + static_cast<std::size_t>(y) * static_cast<std::size_t>(width) * 4;
        bool any = false;
        for (int x = 0; x < width && !any; ++x) any = row[x * 4 + 3] != 0;
        if (!any) continue;
        if (first >= 0 && y - last - 1 >= kTransparentRowsToSplit) {
            close_run();
            first = -1;
        }
        if (first < 0) first = y;
        last = y;
    }
    if (first >= 0) close_run();
    return runs;
}

std::vector<ShadedBand> shaded_bands(const unsigned char* rgba, int width, int height) {
    // Each row's colour as the texture would hold it, premultiplied and
    // rounded, averaged along the row: a row is one colour where its pixels
    // differ by a level at most (a resized gradient's rounding).
    std::vector<glm::vec4> rows(static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        const unsigned char* row = rgba + static_cast<std::size_t>(y) * static_cast<std::size_t>(width) * 4;
        glm::ivec4 least(255), most(0), sum(0);
        for (int x = 0; x < width; ++x) {
            const unsigned char* p = row + x * 4;
            const int a = p[3];
            const glm::ivec4 held((p[0] * a + 127) / 255, (p[1] * a + 127) / 255, (p[2] * a + 127) / 255, a);
            least = glm::min(least, held);
            most = glm::max(most, held);
            sum += held;
        }
        if (glm::any(glm::greaterThan(most - least, glm::ivec4(1)))) return {};
        rows[static_cast<std::size_t>(y)] = glm::vec4(sum) / (255.0f * static_cast<float>(width));
    }
    constexpr float kTolerance = 1.0f / 255.0f;
    constexpr int kBandRows = 8;  // two of llvmpipe's 4-pixel blocks
    // Whether rows first..last lie within the tolerance of the line through their ends' colours.
    auto even = [&](int first, int last) {
        const glm::vec4 a = rows[static_cast<std::size_t>(first)];
        const glm::vec4 b = rows[static_cast<std::size_t>(last)];
        for (int y = first + 1; y < last; ++y) {
            const glm::vec4 line = a + (b - a) * (static_cast<float>(y - first) / static_cast<float>(last - first));
            const glm::vec4 off = glm::abs(line - rows[static_cast<std::size_t>(y)]);
            if (std::max({off.r, off.g, off.b, off.a}) > kTolerance) return false;
        }
        return true;
    };
    std::vector<ShadedBand> bands;
    for (int first = 0; first < height;) {
        if (rows[static_cast<std::size_t>(first)].a == 0.0f) {
            ++first;
            continue;
        }
        // Whole blocks of the rasteriser first, as far as the colours stay
        // even: fewer, taller bands (each edge inside a block costs it a
        // second pass over the block).
        int last = first;
        for (;;) {
            const int next = std::min((last / kBandRows + 1) * kBandRows, height) - 1;
            if (next <= last || !std::all_of(rows.begin() + last + 1, rows.begin() + next + 1,
                                             [](const glm::vec4& c) { return c.a > 0.0f; }) || !even(first, next)) {
                break;
            }
            last = next;
        }
        // Then row by row, as far as the colours stay even.
        while (last + 1 < height && rows[static_cast<std::size_t>(last + 1)].a > 0.0f && even(first, last + 1)) ++last;
        // The colours are those at the rows' centres: the band's edges lie half a row further out.
        const glm::vec4 a = rows[static_cast<std::size_t>(first)];
        const glm::vec4 b = rows[static_cast<std::size_t>(last)];
        const glm::vec4 half_step = last > first ? (b - a) * (0.5f / static_cast<float>(last - first)) : glm::vec4(0.0f);
        bands.push_back({static_cast<float>(first) / static_cast<float>(height),
                         static_cast<float>(last + 1) / static_cast<float>(height),
                         glm::clamp(a - half_step, 0.0f, 1.0f), glm::clamp(b + half_step, 0.0f, 1.0f)});
        if (bands.size() > kMostShadedBands) return {};
        first = last + 1;
    }
    return bands;
}

namespace {

/// Uploads level 0 of a texture from premultiplied colours.
Texture upload(int width, int height, const unsigned char* rgba) {
    Texture t;
    t.width = width;
    t.height = height;
    gl::GenTextures(1, &t.id);
    gl::BindTexture(GL_TEXTURE_2D, t.id);
    gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return t;
}

}  // namespace

Texture make_unfiltered_texture(int width, int height, std::vector<unsigned char> rgba) {
    premultiply(rgba);
    const Texture t = upload(width, height, rgba.data());
    // OpenGL's default filter for shrinking expects smaller levels; with level 0 alone the texture
    // would be incomplete.
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return t;
}

Texture make_texture(int width, int height, std::vector<unsigned char> rgba) {
    // Done before any averaging, so that the hidden colour of clear pixels does not bleed into the
    // edges of smaller levels.
    premultiply(rgba);
    const Texture t = upload(width, height, rgba.data());
    // The smaller levels are averaged here: a software driver would build and
    // compile drawing programs of its own to make them.
    std::vector<unsigned char> level = std::move(rgba);
    // Goes down to 1 by 1, since a gap in the levels would leave the texture incomplete: 8 by 2 is
    // followed by 4 by 1, 2 by 1 and 1 by 1.
    for (int n = 1, w = width, h = height; w > 1 || h > 1; ++n) {
        level = half_size(level.data(), w, h);
        w = std::max(w / 2, 1);
        h = std::max(h / 2, 1);
        gl::TexImage2D(GL_TEXTURE_2D, n, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, level.data());
    }
    // The nearest level, filtered: blending two levels costs a software rasteriser twice the reads.
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    return t;
}

TextureCache::TextureCache() = default;

TextureCache::~TextureCache() {
    for (auto& [name, t] : textures_) {
        if (t.id) gl::DeleteTextures(1, &t.id);
    }
    for (auto& [key, e] : exact_) {
        if (e.texture.id) gl::DeleteTextures(1, &e.texture.id);
    }
}

const Texture* TextureCache::find(const std::string& name) {
    if (name.empty()) return nullptr;
    auto it = textures_.find(name);
    if (it == textures_.end()) {
        Texture t;
        if (const std::optional<ImageResource> image = load_image(name)) {
            t = make_texture(image->width, image->height, std::move(image->pixels));
        } else {
            log().write("RENDER: [" + name + "] no image content/images/" + name + ".png, drawn as a plain rectangle");
        }
        // Stored even when loading failed, with id 0, so a missing image is looked for and logged
        // only once here.
        it = textures_.emplace(name, t).first;
    }
    return it->second.id ? &it->second : nullptr;
}

const Texture* TextureCache::find_exact(const std::string& name, int width, int height) {
    if (name.empty() || width < 1 || height < 1) return nullptr;
    const auto known = textures_.find(name);
    if (known != textures_.end() && !known->second.id) return nullptr;  // no such image
    auto [it, asked_first] = exact_.try_emplace({name, width, height});
    Exact& e = it->second;
    const bool asked_last_frame = !asked_first && e.asked_on == frame_ - 1;
    e.asked_on = frame_;
    if (e.texture.id) return &e.texture;
    // A sprite is made at the size it is first drawn at; a new size of one
    // seen before (drawn filtered, or asked for at a size before) once that
    // size has held for two frames, a few a frame: a size that changes every
    // frame, as in a scaling animation, keeps to the filtered texture.
    const auto other_size = std::next(it);
    const bool seen = known != textures_.end() || !asked_first || exact_.lower_bound({name, 0, 0}) != it ||
                      (other_size != exact_.end() && std::get<0>(other_size->first) == name);
    if (seen && !(asked_last_frame && made_this_frame_ < kExactMadePerFrame)) return nullptr;
    if (!make_exact(it->first, e)) {
        exact_.erase(it);
        find(name);  // remembered, and logged once, as missing
        return nullptr;
    }
    if (seen) ++made_this_frame_;
    return &e.texture;
}

bool TextureCache::make_exact(const ExactKey& key, Exact& e) {
    const auto& [name, width, height] = key;
    const std::optional<ImageResource> image = load_image(name);
    if (!image) return false;
    std::vector<unsigned char> pixels = resample(image->pixels.data(), image->width, image->height, width, height);
    const auto [opaque_lo, opaque_hi] = opaque_bounds(pixels.data(), width, height);
    std::vector<glm::vec2> rows = opaque_row_runs(pixels.data(), width, height);
    std::vector<ShadedBand> shaded = shaded_bands(pixels.data(), width, height);
    e.texture = make_unfiltered_texture(width, height, std::move(pixels));
    e.texture.opaque_lo = opaque_lo;
    e.texture.opaque_hi = opaque_hi;
    if (rows.size() > 1) e.texture.opaque_rows = std::move(rows);
    e.texture.shaded = std::move(shaded);
    return true;
}

std::vector<const Texture*> TextureCache::prepare(const std::string& name, std::optional<glm::ivec2> exact_size) {
    std::vector<const Texture*> made;
    const bool known = textures_.contains(name);
    const Texture* filtered = find(name);
    if (!filtered) return made;
    if (!known) made.push_back(filtered);
    if (!exact_size || exact_size->x < 1 || exact_size->y < 1) return made;
    const auto it = exact_.try_emplace({name, exact_size->x, exact_size->y}).first;
    Exact& e = it->second;
    e.asked_on = frame_;
    e.prepared = true;
    if (e.texture.id) return made;
    if (make_exact(it->first, e)) {
        made.push_back(&e.texture);
    } else {
        exact_.erase(it);
    }
    return made;
}

void TextureCache::forget_prepared() {
    for (auto& [key, e] : exact_) {
        if (e.prepared) e.asked_on = frame_;
        e.prepared = false;
    }
}

void TextureCache::begin_frame() {
    ++frame_;
    made_this_frame_ = 0;
    std::erase_if(exact_, [&](const auto& entry) {
        const Exact& e = entry.second;
        if (e.prepared || frame_ - e.asked_on <= kExactKeptFrames) return false;
        if (e.texture.id) gl::DeleteTextures(1, &e.texture.id);
        return true;
    });
}

}  // namespace av
