/*
 * Declares one global function pointer for each OpenGL call in a single list, together with the
 * loader that fills them and the opening lines of the shaders. The list is a macro that takes
 * another macro, and it is expanded three times: here for the declarations, in gl.cpp for the
 * definitions and again in load() for the lookups, so the three cannot drift apart. The pointers
 * start null and are shared by the whole program, so load() must have succeeded with a current
 * context before anything is called through them.
 */
#pragma once
// The OpenGL 3.3 core functions the renderer uses, loaded at run time through
// the context's own loader (SDL_GL_GetProcAddress), so that no GL library is
// linked. Called as gl::Clear(...), gl::DrawElements(...).

#include <string>

#include <GL/glcorearb.h>  // types, constants and function-pointer types only

namespace av::gl {

#define AV_GL_FUNCTIONS(X)                                                  \
    X(PFNGLGETSTRINGPROC, GetString)                                        \
    X(PFNGLVIEWPORTPROC, Viewport)                                          \
    X(PFNGLCLEARCOLORPROC, ClearColor)                                      \
    X(PFNGLCLEARPROC, Clear)                                                \
    X(PFNGLFLUSHPROC, Flush)                                                \
    X(PFNGLENABLEPROC, Enable)                                              \
    X(PFNGLDISABLEPROC, Disable)                                            \
    X(PFNGLSCISSORPROC, Scissor)                                            \
    X(PFNGLBLENDFUNCSEPARATEPROC, BlendFuncSeparate)                        \
    X(PFNGLDEPTHMASKPROC, DepthMask)                                        \
    X(PFNGLDEPTHFUNCPROC, DepthFunc)                                        \
    X(PFNGLDEPTHRANGEPROC, DepthRange)                                      \
    X(PFNGLFRONTFACEPROC, FrontFace)                                        \
    X(PFNGLDRAWARRAYSPROC, DrawArrays)                                      \
    X(PFNGLDRAWELEMENTSPROC, DrawElements)                                  \
    X(PFNGLMULTIDRAWELEMENTSPROC, MultiDrawElements)                        \
    X(PFNGLREADPIXELSPROC, ReadPixels)                                      \
    X(PFNGLPIXELSTOREIPROC, PixelStorei)                                    \
    X(PFNGLGENVERTEXARRAYSPROC, GenVertexArrays)                            \
    X(PFNGLBINDVERTEXARRAYPROC, BindVertexArray)                            \
    X(PFNGLDELETEVERTEXARRAYSPROC, DeleteVertexArrays)                      \
    X(PFNGLGENBUFFERSPROC, GenBuffers)                                      \
    X(PFNGLBINDBUFFERPROC, BindBuffer)                                      \
    X(PFNGLBUFFERDATAPROC, BufferData)                                      \
    X(PFNGLDELETEBUFFERSPROC, DeleteBuffers)                                \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray)            \
    X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer)                    \
    X(PFNGLCREATESHADERPROC, CreateShader)                                  \
    X(PFNGLSHADERSOURCEPROC, ShaderSource)                                  \
    X(PFNGLCOMPILESHADERPROC, CompileShader)                                \
    X(PFNGLGETSHADERIVPROC, GetShaderiv)                                    \
    X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog)                          \
    X(PFNGLDELETESHADERPROC, DeleteShader)                                  \
    X(PFNGLCREATEPROGRAMPROC, CreateProgram)                                \
    X(PFNGLATTACHSHADERPROC, AttachShader)                                  \
    X(PFNGLBINDATTRIBLOCATIONPROC, BindAttribLocation)                      \
    X(PFNGLLINKPROGRAMPROC, LinkProgram)                                    \
    X(PFNGLGETPROGRAMIVPROC, GetProgramiv)                                  \
    X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog)                        \
    X(PFNGLDELETEPROGRAMPROC, DeleteProgram)                                \
    X(PFNGLUSEPROGRAMPROC, UseProgram)                                      \
    X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation)                      \
    X(PFNGLUNIFORM1IPROC, Uniform1i)                                        \
    X(PFNGLUNIFORM1FPROC, Uniform1f)                                        \
    X(PFNGLUNIFORM2FPROC, Uniform2f)                                        \
    X(PFNGLUNIFORM3FVPROC, Uniform3fv)                                      \
    X(PFNGLUNIFORM4FVPROC, Uniform4fv)                                      \
    X(PFNGLUNIFORMMATRIX3FVPROC, UniformMatrix3fv)                          \
    X(PFNGLUNIFORMMATRIX4FVPROC, UniformMatrix4fv)                          \
    X(PFNGLGENTEXTURESPROC, GenTextures)                                    \
    X(PFNGLBINDTEXTUREPROC, BindTexture)                                    \
    X(PFNGLACTIVETEXTUREPROC, ActiveTexture)                                \
    X(PFNGLTEXIMAGE2DPROC, TexImage2D)                                      \
    X(PFNGLTEXPARAMETERIPROC, TexParameteri)                                \
    X(PFNGLDELETETEXTURESPROC, DeleteTextures)                              \
    X(PFNGLGENFRAMEBUFFERSPROC, GenFramebuffers)                            \
    X(PFNGLBINDFRAMEBUFFERPROC, BindFramebuffer)                            \
    X(PFNGLFRAMEBUFFERRENDERBUFFERPROC, FramebufferRenderbuffer)            \
    X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, CheckFramebufferStatus)              \
    X(PFNGLDELETEFRAMEBUFFERSPROC, DeleteFramebuffers)                      \
    X(PFNGLGENRENDERBUFFERSPROC, GenRenderbuffers)                          \
    X(PFNGLBINDRENDERBUFFERPROC, BindRenderbuffer)                          \
    X(PFNGLRENDERBUFFERSTORAGEPROC, RenderbufferStorage)                    \
    X(PFNGLDELETERENDERBUFFERSPROC, DeleteRenderbuffers)

// The `extern` makes these declarations only. Without it each source file that includes this
// header would define its own set of pointers, and the program would fail to link with duplicate
// definitions.
#define AV_GL_DECLARE(type, name) extern type name;
// Expanded inside av::gl, so the short names such as Clear and Enable stay out of the global
// namespace. The helper macro is undefined straight after, while AV_GL_FUNCTIONS has to stay
// defined because gl.cpp expands it again.
AV_GL_FUNCTIONS(AV_GL_DECLARE)
#undef AV_GL_DECLARE

/// Finds a GL function of the current context by name (SDL_GL_GetProcAddress).
using ProcLoader = void* (*)(const char* name);

/// The first lines of every shader on this context: the shaders are written
/// in GLSL 3.30 core, which OpenGL ES 3.0 (WebGL2) takes with its own version
/// line, default precisions and no `noperspective` qualifier.
#ifdef __EMSCRIPTEN__
inline constexpr const char* kShaderPreamble =
    "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2D;\n#define noperspective\n";
#else
// GLSL allows nothing but white space and comments ahead of #version, so this text has to come
// first and the shader body after it must not bring a version line of its own. The closing newline
// matters too: without it the first line of the body would run on into the directive.
inline constexpr const char* kShaderPreamble = "#version 330 core\n";
#endif

/// Loads every function above. Returns the name of the first one the context
/// lacks, empty when all were found.
std::string load(ProcLoader loader);

}  // namespace av::gl
