#pragma once
// GPU textures of image resources (content/images/NAME.png), made on first
// use and kept for the run. A name without an image is remembered too, and
// logged once, so the renderer draws a plain rectangle for it without
// looking for the file again.
//
// An image can also be had at exactly the size it is drawn at, one texel to a
// screen pixel: sharper than a filtered mipmap level, and sampling it without
// filtering costs a software rasteriser a good part less. An image is made at
// the size it is first asked for; another size once it is asked for on two
// frames running, a few a frame; sizes not asked for a while are let go.
//
// A scene's images can be made before it is drawn (`prepare`, while it
// loads), so that showing a panel or the HUD later costs no frame a decode
// or a resize: prepared sizes are kept until the next `forget_prepared`.

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/render/gl.h"

namespace av {

/// Rows of one colour each, the colour changing evenly from the band's top
/// edge to its bottom edge; colours premultiplied by their opacity, 0 to 1.
struct ShadedBand {
    float v_top = 0.0f;  // texture coordinates, down from the top row
    float v_bottom = 0.0f;
    glm::vec4 top{0.0f};
    glm::vec4 bottom{0.0f};

    bool operator==(const ShadedBand&) const = default;
};

struct Texture {
    GLuint id = 0;
    int width = 0;
    int height = 0;
    /// The part of it with anything opaque in it, in texture coordinates (v
    /// down from the top row): drawing only that leaves the same picture at
    /// fewer pixels blended. Known for exact sizes; the whole texture otherwise.
    glm::vec2 opaque_lo{0.0f};
    glm::vec2 opaque_hi{1.0f};
    /// Where the opaque part is split by wide transparent bands across it (a
    /// vignette's clear middle), its runs of rows as v from–to; empty: one run.
    std::vector<glm::vec2> opaque_rows;
    /// Where each row is of one colour (a vertical gradient, a vignette), its
    /// opaque rows as shaded bands, drawn without the texture: a software
    /// rasteriser shades a colour changing evenly at a fraction of the cost of
    /// a texture. Known for exact sizes; empty: drawn with the texture.
    std::vector<ShadedBand> shaded;
};

class TextureCache {
public:
    TextureCache();
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    /// The image's texture; null when there is no such image.
    const Texture* find(const std::string& name);
    /// The image resized to `width` × `height` texels, sampled unfiltered;
    /// null when there is no such image or that size is not made (use `find`).
    const Texture* find_exact(const std::string& name, int width, int height);
    /// Starts a frame: lets go of the exact sizes not asked for lately.
    void begin_frame();
    /// Makes the image's texture now, and its texture at `exact_size` where
    /// that is given (both at least 1), kept until `forget_prepared`. Returns
    /// those it made here (none for what was made before, or for no image).
    std::vector<const Texture*> prepare(const std::string& name, std::optional<glm::ivec2> exact_size);
    /// Lets the prepared sizes go the way of the others (when not asked for).
    void forget_prepared();

    /// New sizes of images seen before made per frame at most, so that a
    /// resized window does not stall on them.
    static constexpr int kExactMadePerFrame = 2;
    /// Frames an exact size is kept without being asked for.
    static constexpr long kExactKeptFrames = 120;

private:
    using ExactKey = std::tuple<std::string, int, int>;
    struct Exact {
        Texture texture;
        long asked_on = 0;  // the last frame it was asked for
        bool prepared = false;  // kept whether asked for or not
    };
    /// Makes the texture of `e` (at the size of its key); false when the image is missing.
    static bool make_exact(const ExactKey& key, Exact& e);

    std::unordered_map<std::string, Texture> textures_;  // id 0: no image of that name
    std::map<ExactKey, Exact> exact_;                    // id 0: asked for once, not made yet
    long frame_ = 0;
    int made_this_frame_ = 0;
};

/// Makes a texture of an RGBA image (rows from the top) with mipmaps, edges
/// clamped. It holds the colours premultiplied by their opacity, as UiBatch
/// blends them (and as they average into the smaller levels without the
/// colours of transparent pixels bleeding in).
Texture make_texture(int width, int height, std::vector<unsigned char> rgba);
/// The same without mipmaps or filtering, for drawing one texel to a pixel.
Texture make_unfiltered_texture(int width, int height, std::vector<unsigned char> rgba);

/// The smallest rectangle of an RGBA image (rows from the top) that holds every
/// pixel with any opacity, in texture coordinates; an empty one (lo == hi) for
/// an image with none.
std::pair<glm::vec2, glm::vec2> opaque_bounds(const unsigned char* rgba, int width, int height);

/// Rows wholly transparent that part an image's opaque rows in two when
/// there are this many together at least: fewer cost a software rasteriser
/// more in the partly covered blocks at the runs' edges than they spare.
inline constexpr int kTransparentRowsToSplit = 16;

/// The runs of rows of an RGBA image (rows from the top) with any opacity, as
/// v from–to in texture coordinates, joined across fewer than
/// kTransparentRowsToSplit transparent rows; none for an image with none.
std::vector<glm::vec2> opaque_row_runs(const unsigned char* rgba, int width, int height);

/// The most bands an image is drawn as (shaded_bands), beyond which the
/// texture costs less than their edges.
inline constexpr std::size_t kMostShadedBands = 48;

/// An RGBA image (rows from the top) whose every row is of one colour (its
/// pixels a level apart at most), as bands over its rows with any opacity
/// whose colours, premultiplied, change evenly to within a level of each
/// row's, grown 8 rows at a time where that holds, then row by row; nothing
/// where a row holds two colours, or where more than kMostShadedBands would
/// be needed.
std::vector<ShadedBand> shaded_bands(const unsigned char* rgba, int width, int height);

/// Multiplies each colour of an RGBA image by its opacity, rounded.
void premultiply(std::vector<unsigned char>& rgba);

/// An RGBA image of `width` × `height` pixels at half the size (at least
/// 1 × 1): each pixel the average of the 2 × 2 it covers, the last row or
/// column repeated where the size is odd.
std::vector<unsigned char> half_size(const unsigned char* rgba, int width, int height);

}  // namespace av
