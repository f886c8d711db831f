/*
 * Holds the storage for the function pointers and fills them in list order, stopping at the first
 * one the loader cannot find.
 */
#include "platform/render/gl.h"

namespace av::gl {

#define AV_GL_DEFINE(type, name) type name = nullptr;
AV_GL_FUNCTIONS(AV_GL_DEFINE)
#undef AV_GL_DEFINE

std::string load(ProcLoader loader) {
#define AV_GL_LOAD(type, name)                                          \
    name = reinterpret_cast<type>(loader("gl" #name));                  \
    if (!name) return "gl" #name;
    AV_GL_FUNCTIONS(AV_GL_LOAD)
#undef AV_GL_LOAD
    return {};
}

}  // namespace av::gl
