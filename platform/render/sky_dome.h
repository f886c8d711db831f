#pragma once
// The sky: a dome of directions round the camera, its colours found at the
// vertices, and the sun's disc as a small sprite on it. The sky fills most of
// a frame, and a software rasteriser pays for every instruction of a pixel
// shader: here each pixel only takes on the colour between its vertices.

#include <vector>

#include <glm/mat4x4.hpp>

#include "platform/render/depth_half.h"
#include "platform/render/gpu_mesh.h"
#include "platform/render/mesh_data.h"
#include "platform/render/shader.h"
#include "platform/render/sky_floor.h"
#include "platform/render/tiled_mesh.h"

namespace av {

class Sky;

/// Unit directions in rings of elevation, closest round the horizon where the
/// colour changes fastest, from `floor` (radians; -π/2 is straight down) to
/// straight up, `segments` round; triangles between neighbouring rings cover
/// every direction above the floor. They are grouped by `sectors` of azimuth,
/// each a run of indices with the box round its vertices.
struct SkyDomeMesh {
    MeshData mesh;
    std::vector<MeshTile> sectors;
};
SkyDomeMesh make_sky_dome(int segments, int sectors, float floor);

class SkyDome {
public:
    SkyDome();
    ~SkyDome();
    SkyDome(const SkyDome&) = delete;
    SkyDome& operator=(const SkyDome&) = delete;

    /// Whether `draw` colours every pixel the scene left on the far plane.
    bool valid() const { return dome_shader_.valid(); }
    /// Draws on the far plane, where nothing nearer was drawn, and writes the
    /// far depth there, in every direction above `floor` (radians; below it
    /// the caller has covered every pixel). `rotation_view_projection` turns
    /// directions (the view without its translation).
    void draw(const glm::mat4& rotation_view_projection, const Sky& sky, const DepthHalf& depth, float floor);

private:
    Shader dome_shader_;
    Shader sun_shader_;
    struct Uniforms {
        GLint view_projection, zenith, horizon, ground, sun_direction, sun_color;
    };
    static Uniforms uniforms_of(const Shader& s);
    Uniforms dome_uniform_{};
    Uniforms sun_uniform_{};
    SkyDomeMesh dome_;
    GpuMesh dome_mesh_;
    float floor_ = kStraightDown;  // of the dome in `dome_`
    std::vector<GpuMesh::Range> in_view_;  // the sectors drawn, kept between frames
    GLuint empty_vao_ = 0;
};

}  // namespace av
