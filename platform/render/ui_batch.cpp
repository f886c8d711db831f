#include "platform/render/ui_batch.h"

#include <cstddef>

namespace av {
namespace {

constexpr const char* kVertex = R"(#version 330 core
in vec2 a_position;
in vec2 a_uv;
in vec4 a_color;
uniform vec2 u_screen;
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = vec4(a_position / u_screen * 2.0 - 1.0, 0.0, 1.0);
}
)";

constexpr const char* kFragment = R"(#version 330 core
in vec2 v_uv;
in vec4 v_color;
out vec4 frag;
uniform sampler2D u_texture;
uniform int u_coverage;
void main() {
    vec4 t = texture(u_texture, v_uv);
    if (u_coverage != 0) t = vec4(1.0, 1.0, 1.0, t.r);
    frag = t * v_color;
}
)";

}  // namespace

UiBatch::UiBatch() : shader_("ui", kVertex, kFragment, {"a_position", "a_uv", "a_color"}) {
    u_screen_ = shader_.uniform("u_screen");
    u_coverage_ = shader_.uniform("u_coverage");
    gl::GenVertexArrays(1, &vao_);
    gl::BindVertexArray(vao_);
    gl::GenBuffers(1, &vbo_);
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
    vertices_.clear();
    texture_ = 0;
    shader_.use();
    gl::Uniform2f(u_screen_, static_cast<float>(width > 0 ? width : 1), static_cast<float>(height > 0 ? height : 1));
    gl::ActiveTexture(GL_TEXTURE0);
}

void UiBatch::triangle(GLuint texture, bool coverage, const UiVertex& a, const UiVertex& b, const UiVertex& c) {
    if (texture != texture_ || coverage != coverage_) {
        flush();
        texture_ = texture;
        coverage_ = coverage;
    }
    vertices_.insert(vertices_.end(), {a, b, c});
}

void UiBatch::quad(GLuint texture, bool coverage, const UiVertex& a, const UiVertex& b, const UiVertex& c,
                   const UiVertex& d) {
    triangle(texture, coverage, a, b, c);
    vertices_.insert(vertices_.end(), {a, c, d});
}

void UiBatch::flush() {
    if (vertices_.empty() || !shader_.valid()) {
        vertices_.clear();
        return;
    }
    shader_.use();
    gl::Uniform1i(u_coverage_, coverage_ ? 1 : 0);
    gl::BindTexture(GL_TEXTURE_2D, texture_);
    gl::BindVertexArray(vao_);
    gl::BindBuffer(GL_ARRAY_BUFFER, vbo_);
    gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(UiVertex)), vertices_.data(),
                   GL_STREAM_DRAW);
    gl::DrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    vertices_.clear();
}

}  // namespace av
