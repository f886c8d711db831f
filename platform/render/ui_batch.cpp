/*
 * Collects 2D triangles into one vertex list and draws them in as few GL calls as their state
 * allows. Each shape is first checked against the clip, then joins the pending run if its texture,
 * coverage flag, shading and scissor match; otherwise the run is flushed first, which keeps shapes
 * in the order they were given. The flush picks one of five shader programs from the run's state
 * and colours. Drawing belongs between `begin`, which sets blending and screen size, and `end`,
 * which draws what is left.
 */
#include "platform/render/ui_batch.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include <glm/common.hpp>

#include "platform/render/ui_clip.h"

namespace av {
namespace {

// After the #version line and a #define of the kind of triangle (see kFragment).
constexpr const char* kVertex = R"(
in vec2 a_position;
in vec2 a_uv;
in vec4 a_color;
uniform vec2 u_screen;
// Flat on the screen, and one colour to a primitive unless SHADED: a software
// rasteriser then neither divides by w at each pixel nor interpolates the colour.
noperspective out vec2 v_uv;
#if defined(SHADED)
noperspective out vec4 v_color;
#else
flat out vec4 v_color;
#endif
void main() {
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = vec4(a_position / u_screen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// After the #version line and a #define of what the texture holds: PLAIN (no
// texture), SHADED (none, the colour blended across the triangle), IMAGE,
// UNTINTED (an image drawn white: the texture alone) or COVERAGE. Colours in
// and out are premultiplied by their opacity.
constexpr const char* kFragment = R"(
noperspective in vec2 v_uv;
#if defined(SHADED)
noperspective in vec4 v_color;
#else
flat in vec4 v_color;
#endif
out vec4 frag;
uniform sampler2D u_texture;
void main() {
#if defined(UNTINTED)
    frag = texture(u_texture, v_uv);
#elif defined(IMAGE)
    frag = texture(u_texture, v_uv) * v_color;
#elif defined(COVERAGE)
    frag = texture(u_texture, v_uv).r * v_color;
#else
    frag = v_color;
#endif
}
)";

}  // namespace

// Both stages get the same #define, so that the qualifiers of v_color agree between them. `screen`
// is looked up in `shader`, which therefore has to be initialised first.
UiBatch::Program::Program(const char* name, const char* kind)
    : shader(name, (std::string("#version 330 core\n#define ") + kind + "\n" + kVertex).c_str(),
             (std::string("#version 330 core\n#define ") + kind + "\n" + kFragment).c_str(),
             {"a_position", "a_uv", "a_color"}),
      screen(shader.uniform("u_screen")) {}

UiBatch::UiBatch()
    : plain_("ui (plain)", "PLAIN"),
      shaded_("ui (shaded)", "SHADED"),
      image_("ui (image)", "IMAGE"),
      untinted_image_("ui (untinted image)", "UNTINTED"),
      coverage_image_("ui (coverage)", "COVERAGE") {
    gl::GenVertexArrays(1, &vao_);
    gl::BindVertexArray(vao_);
    gl::GenBuffers(1, &vbo_);
    // The buffer must be bound before the attribute pointers are set, as each pointer records the
    // buffer bound at that moment. Attributes 0, 1 and 2 follow the order of the names given in
    // Program.
    gl::BindBuffer(GL_ARRAY_BUFFER, vbo_);
    const auto stride = static_cast<GLsizei>(sizeof(UiVertex));
    gl::EnableVertexAttribArray(0);
    gl::VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(UiVertex, position)));
    gl::EnableVertexAttribArray(1);
    gl::VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(UiVertex, uv)));
    gl::EnableVertexAttribArray(2);
    gl::VertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(UiVertex, color)));
    gl::BindVertexArray(0);
}

UiBatch::~UiBatch() {
    gl::DeleteBuffers(1, &vbo_);
    gl::DeleteVertexArrays(1, &vao_);
}

void UiBatch::begin(int width, int height) {
    gl::Disable(GL_DEPTH_TEST);
    gl::Disable(GL_CULL_FACE);
    gl::Enable(GL_BLEND);
    // Colours arrive already multiplied by their opacity, so the source factor is one;
    // GL_SRC_ALPHA here would apply the opacity twice.
    gl::BlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    vertices_.clear();
    texture_ = 0;
    coverage_ = false;
    shaded_run_ = false;
    clip_.reset();
    scissor_.reset();
    // A uniform belongs to its program, so each of the five needs the screen size. A size of zero
    // becomes 1, as the vertex shader divides by it.
    for (const Program* p : {&plain_, &shaded_, &image_, &untinted_image_, &coverage_image_}) {
        p->shader.use();
        gl::Uniform2f(p->screen, static_cast<float>(width > 0 ? width : 1), static_cast<float>(height > 0 ? height : 1));
    }
    gl::ActiveTexture(GL_TEXTURE0);
}

// Draws nothing by itself: vertices already pending keep the scissor they were added under, and
// the new clip counts from the next shape on.
void UiBatch::set_clip(const std::optional<ScreenRectangle>& clip) {
    clip_ = clip ? std::optional(scissor_pixels(*clip)) : std::nullopt;
}

void UiBatch::switch_to(GLuint texture, bool coverage, bool shaded, const std::optional<PixelRectangle>& scissor) {
    if (texture == texture_ && coverage == coverage_ && shaded == shaded_run_ && scissor == scissor_) return;
    // Must come before the assignments, since the pending vertices are drawn with the state still
    // held in these members.
    flush();
    texture_ = texture;
    coverage_ = coverage;
    shaded_run_ = shaded;
    scissor_ = scissor;
}

bool UiBatch::switch_for(GLuint texture, bool coverage, bool shaded, glm::vec2 lo, glm::vec2 hi) {
    const ClipChoice choice = choose_clip(clip_, scissor_, lo, hi);
    // A shape that is not drawn leaves the state alone, so it does not break up the pending run.
    if (choice.drawn) switch_to(texture, coverage, shaded, choice.scissor);
    return choice.drawn;
}

// Corners go in order around the quad, split along a–c. Unlike in `triangle`, colours are stored
// as given, so they must already be premultiplied.
void UiBatch::shaded_quad(const UiVertex& a, const UiVertex& b, const UiVertex& c, const UiVertex& d) {
    const glm::vec2 lo = glm::min(glm::min(a.position, b.position), glm::min(c.position, d.position));
    const glm::vec2 hi = glm::max(glm::max(a.position, b.position), glm::max(c.position, d.position));
    if (!switch_for(0, false, true, lo, hi)) return;
    for (const UiVertex* v : {&a, &b, &c, &a, &c, &d}) vertices_.push_back(*v);
}

void UiBatch::triangle(GLuint texture, bool coverage, const UiVertex& a, const UiVertex& b, const UiVertex& c) {
    const glm::vec2 lo = glm::min(glm::min(a.position, b.position), c.position);
    const glm::vec2 hi = glm::max(glm::max(a.position, b.position), c.position);
    if (!switch_for(texture, coverage, false, lo, hi)) return;
    for (const UiVertex* v : {&a, &b, &c}) {
        vertices_.push_back(*v);
        glm::vec4& color = vertices_.back().color;
        // Takes plain colours: (1, 0.5, 0) at opacity 0.5 is stored as (0.5, 0.25, 0, 0.5). The
        // colour is not interpolated here, and by GL's default the last vertex, `c`, gives it to
        // the whole triangle.
        color = glm::vec4(glm::vec3(color) * color.a, color.a);
    }
}

void UiBatch::quad(GLuint texture, bool coverage, const UiVertex& a, const UiVertex& b, const UiVertex& c,
                   const UiVertex& d) {
    triangle(texture, coverage, a, b, c);
    triangle(texture, coverage, a, c, d);
}

const UiBatch::Program& UiBatch::program() const {
    if (shaded_run_) return shaded_;
    if (!texture_) return plain_;
    if (coverage_) return coverage_image_;
    // Most images are drawn white; multiplying by white costs a software
    // rasteriser an instruction or two a pixel all the same.
    const bool white = std::all_of(vertices_.begin(), vertices_.end(),
                                   [](const UiVertex& v) { return v.color == glm::vec4(1.0f); });
    // One vertex of another colour puts the whole run on the tinted program. White at half opacity
    // counts as tinted too, being stored as 0.5 in all four components.
    return white ? untinted_image_ : image_;
}

void UiBatch::flush() {
    const Program& p = program();
    if (vertices_.empty() || !p.shader.valid()) {
        // Dropped even when the shader is unusable, so that the list does not grow from run to
        // run.
        vertices_.clear();
        return;
    }
    // `gl_scissor_` mirrors what GL has set and `scissor_` is what this run needs, so GL is only
    // called when they differ.
    if (scissor_ != gl_scissor_) {
        if (!scissor_) {
            gl::Disable(GL_SCISSOR_TEST);
        } else {
            if (!gl_scissor_) gl::Enable(GL_SCISSOR_TEST);
            gl::Scissor(scissor_->x, scissor_->y, scissor_->width, scissor_->height);
        }
        gl_scissor_ = scissor_;
    }
    p.shader.use();
    if (texture_) gl::BindTexture(GL_TEXTURE_2D, texture_);
    gl::BindVertexArray(vao_);
    gl::BindBuffer(GL_ARRAY_BUFFER, vbo_);
    gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(UiVertex)), vertices_.data(),
                   GL_STREAM_DRAW);
    gl::DrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    vertices_.clear();
}

void UiBatch::warm(GLuint texture, bool coverage) {
    // A triangle of no area: set up, drawn by no pixel. White picks the
    // untinted program, another colour the tinted one; no texture, the plain
    // and the shaded programs.
    for (const bool other : {false, true}) {
        switch_to(texture, coverage, !texture && other, std::nullopt);
        vertices_.assign(3, UiVertex{{0.0f, 0.0f}, {0.0f, 0.0f}, glm::vec4(other ? 0.5f : 1.0f)});
        // Needed in each round: with an image the second round changes only the colour, so
        // `switch_to` returns without flushing.
        flush();
        // Coverage has a single program whatever the colour, so one round is enough.
        if (texture && coverage) break;
    }
}

void UiBatch::end() {
    flush();
    if (gl_scissor_) gl::Disable(GL_SCISSOR_TEST);
    // Matches the scissor test now being off, so the next frame's first clipped run enables it
    // again.
    gl_scissor_.reset();
    gl::Disable(GL_BLEND);
}

}  // namespace av
