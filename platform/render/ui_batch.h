#pragma once
// Screen-space triangles for the UI, collected per texture and drawn in the
// order they were added, blended over what is drawn. Positions are screen
// pixels, origin at the lower-left corner; colours (straight, not
// premultiplied) multiply the texture, whose colours are premultiplied by
// their opacity (see make_texture): blending premultiplied colours spares a
// software rasteriser a multiply a pixel. A triangle is drawn in one colour,
// its last vertex's (the UI gives every vertex of a shape the same colour).
// Texture 0 is no texture: the triangles take on their colours alone, which
// a software rasteriser shades at a fraction of the cost of a texture.
// Shaded triangles, untextured too, blend their vertices' colours across
// them instead (given premultiplied: a band of a gradient). Triangles can be
// clipped to a rectangle of the screen (set_clip): those wholly outside it are
// dropped, those across its edge drawn with a scissor, the rest as they are
// (ui_clip.h), so that a clip costs a draw only where it cuts.

#include <optional>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/render/gl.h"
#include "platform/render/pixel_rectangle.h"
#include "platform/render/shader.h"
#include "platform/ui/screen_texture.h"

namespace av {

struct UiVertex {
    glm::vec2 position;
    glm::vec2 uv;
    glm::vec4 color;
};

class UiBatch {
public:
    UiBatch();
    ~UiBatch();
    UiBatch(const UiBatch&) = delete;
    UiBatch& operator=(const UiBatch&) = delete;

    /// Starts a frame of `width` × `height` pixels: blending on, depth test and culling off, no clip.
    void begin(int width, int height);
    /// Triangles added from now on are drawn only inside `clip`, in screen
    /// pixels (none: anywhere), until the next call or `begin`.
    void set_clip(const std::optional<ScreenRectangle>& clip);
    /// A triangle with `texture` (0: plain colour); `coverage` textures hold
    /// one channel (glyph atlases), read as white with that alpha.
    void triangle(GLuint texture, bool coverage, const UiVertex& a, const UiVertex& b, const UiVertex& c);
    /// A quad given counter-clockwise from its lower-left corner.
    void quad(GLuint texture, bool coverage, const UiVertex& a, const UiVertex& b, const UiVertex& c, const UiVertex& d);
    /// An untextured quad, counter-clockwise from its lower-left corner, its
    /// colours (premultiplied by their opacity) changing evenly between its corners.
    void shaded_quad(const UiVertex& a, const UiVertex& b, const UiVertex& c, const UiVertex& d);
    /// Draws what was added since the last flush.
    void flush();
    /// Draws nothing, with every program `texture` may be drawn with: a driver
    /// that makes its drawing code for each texture's kind on first use
    /// (llvmpipe) makes it here, between `begin` and `end`, not on a frame.
    void warm(GLuint texture, bool coverage);
    /// Draws what is left and turns blending and the scissor test off again.
    void end();

private:
    /// A program for one kind of triangle, by what its texture holds.
    struct Program {
        Program(const char* name, const char* kind);
        Shader shader;
        GLint screen;
    };
    const Program& program() const;

    /// Starts a run of another kind of triangle, or with another scissor, where it differs from this one's.
    void switch_to(GLuint texture, bool coverage, bool shaded, const std::optional<PixelRectangle>& scissor);
    /// Switches to the run a triangle in the box `lo`..`hi` goes in; false when it is clipped away.
    bool switch_for(GLuint texture, bool coverage, bool shaded, glm::vec2 lo, glm::vec2 hi);

    Program plain_, shaded_, image_, untinted_image_, coverage_image_;
    GLuint vao_ = 0;
    GLuint vbo_ = 0;
    GLuint texture_ = 0;
    bool coverage_ = false;
    bool shaded_run_ = false;
    std::optional<PixelRectangle> clip_;     // set_clip's, in whole pixels
    std::optional<PixelRectangle> scissor_;  // the open run's
    std::optional<PixelRectangle> gl_scissor_;  // the one GL has; none: the scissor test off
    std::vector<UiVertex> vertices_;
};

}  // namespace av
