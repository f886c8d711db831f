#pragma once
// A linked GLSL program with its uniforms looked up by name once. Sources are
// GLSL 3.30 core, from their "#version 330 core" line; the context's own
// preamble (gl::kShaderPreamble) takes that line's place.

#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/render/gl.h"

namespace av {

class Shader {
public:
    /// Compiles and links; a failure is logged with the compiler's text and
    /// leaves the shader invalid (drawing with it draws nothing).
    /// `attributes` are bound to locations 0, 1, 2, … in order.
    Shader(std::string_view name, const char* vertex_source, const char* fragment_source,
           const std::vector<const char*>& attributes);
    ~Shader();
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

    bool valid() const { return program_ != 0; }
    void use() const { gl::UseProgram(program_); }
    /// Location of a uniform (-1 when the program has none of that name: setting it does nothing).
    GLint uniform(const char* name) const { return program_ ? gl::GetUniformLocation(program_, name) : -1; }

private:
    GLuint program_ = 0;
};

/// Sets a vec3 uniform of the program in use (-1: nothing).
void set_uniform(GLint location, const glm::vec3& v);

}  // namespace av
