/*
 * Turns a pair of GLSL sources into one linked program. Each source goes through for_this_context
 * and compile, which yields a shader id or 0, and the constructor links only when both ids are
 * non-zero. A failure at either stage leaves program_ at 0, which valid() reports.
 */
#include "platform/render/shader.h"

#include "platform/log/log.h"

namespace av {
namespace {

constexpr std::string_view kSourceVersion = "#version 330 core\n";

/// The source with its version line swapped for this context's preamble.
std::string for_this_context(const char* source) {
    std::string_view s = source;
    // Matches only from the very first character: a source opening with a blank line would keep
    // its version line behind the preamble.
    if (s.starts_with(kSourceVersion)) s.remove_prefix(kSourceVersion.size());
    return gl::kShaderPreamble + std::string(s);
}

GLuint compile(std::string_view name, GLenum kind, const char* source) {
    const GLuint shader = gl::CreateShader(kind);
    const std::string full_source = for_this_context(source);
    const char* full_source_text = full_source.c_str();
    gl::ShaderSource(shader, 1, &full_source_text, nullptr);
    gl::CompileShader(shader);
    GLint ok = 0;
    gl::GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    char text[2048] = {};
    gl::GetShaderInfoLog(shader, sizeof text, nullptr, text);
    log().write("RENDER: [" + std::string(name) + "] " + (kind == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                " shader does not compile: " + text);
    gl::DeleteShader(shader);
    return 0;
}

}  // namespace

Shader::Shader(std::string_view name, const char* vertex_source, const char* fragment_source,
               const std::vector<const char*>& attributes) {
    // Both stages compile before either result is checked, so one run logs the errors of both.
    const GLuint vs = compile(name, GL_VERTEX_SHADER, vertex_source);
    const GLuint fs = compile(name, GL_FRAGMENT_SHADER, fragment_source);
    if (vs && fs) {
        program_ = gl::CreateProgram();
        gl::AttachShader(program_, vs);
        gl::AttachShader(program_, fs);
        // Locations take effect at the next link, so binding must precede LinkProgram.
        for (GLuint i = 0; i < attributes.size(); ++i) gl::BindAttribLocation(program_, i, attributes[i]);
        gl::LinkProgram(program_);
        GLint ok = 0;
        gl::GetProgramiv(program_, GL_LINK_STATUS, &ok);
        if (!ok) {
            char text[2048] = {};
            gl::GetProgramInfoLog(program_, sizeof text, nullptr, text);
            log().write("RENDER: [" + std::string(name) + "] shader program does not link: " + text);
            gl::DeleteProgram(program_);
            program_ = 0;
        }
    }
    // An attached shader is only flagged here and lives until its program is deleted; an
    // unattached one goes at once.
    if (vs) gl::DeleteShader(vs);
    if (fs) gl::DeleteShader(fs);
}

Shader::~Shader() {
    if (program_) gl::DeleteProgram(program_);
}

// Passes x, y and z as three consecutive floats starting at v.x.
void set_uniform(GLint location, const glm::vec3& v) { gl::Uniform3fv(location, 1, &v.x); }

}  // namespace av
