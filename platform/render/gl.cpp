#include "platform/render/gl.h"

#include <string_view>

namespace av::gl {

#define AV_GL_DEFINE(type, name) type name = nullptr;
AV_GL_FUNCTIONS(AV_GL_DEFINE)
#undef AV_GL_DEFINE

namespace {
#ifdef __EMSCRIPTEN__

// OpenGL ES 3.0 has neither glDepthRange (only its float form) nor
// glMultiDrawElements; these stand in for them.
PFNGLDEPTHRANGEFPROC depth_range_f = nullptr;

void APIENTRY depth_range(GLdouble near_value, GLdouble far_value) {
    depth_range_f(static_cast<GLfloat>(near_value), static_cast<GLfloat>(far_value));
}

void APIENTRY multi_draw_elements(GLenum mode, const GLsizei* counts, GLenum type, const void* const* offsets,
                                  GLsizei draws) {
    // Goes through the loaded DrawElements pointer, so it works only after load() has filled that
    // in.
    for (GLsizei i = 0; i < draws; ++i) DrawElements(mode, counts[i], type, offsets[i]);
}

void* find(ProcLoader loader, const char* name) {
    const std::string_view n = name;
    if (n == "glDepthRange") {
        depth_range_f = reinterpret_cast<PFNGLDEPTHRANGEFPROC>(loader("glDepthRangef"));
        return depth_range_f ? reinterpret_cast<void*>(&depth_range) : nullptr;
    }
    if (n == "glMultiDrawElements") return reinterpret_cast<void*>(&multi_draw_elements);
    return loader(name);
}
#else
void* find(ProcLoader loader, const char* name) { return loader(name); }
#endif
}  // namespace

// On failure the pointers before the reported name are set and the later ones are untouched.
std::string load(ProcLoader loader) {
#define AV_GL_LOAD(type, name)                                          \
    name = reinterpret_cast<type>(find(loader, "gl" #name));            \
    if (!name) return "gl" #name;
    AV_GL_FUNCTIONS(AV_GL_LOAD)
#undef AV_GL_LOAD
    return {};
}

}  // namespace av::gl
