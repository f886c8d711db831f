#pragma once
// A mesh in GPU buffers: positions, normals and colours (attributes 0, 1, 2)
// with 32-bit indices, drawn as triangles.

#include <cstddef>
#include <vector>

#include "platform/render/gl.h"
#include "platform/render/mesh_data.h"

namespace av {

class GpuMesh {
public:
    GpuMesh() = default;
    explicit GpuMesh(const MeshData& data);
    ~GpuMesh();
    GpuMesh(GpuMesh&& other) noexcept;
    GpuMesh& operator=(GpuMesh&& other) noexcept;
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    /// Replaces the contents with `data`, which changes every frame (made on first use).
    void stream(const MeshData& data);

    void draw() const;
    /// Draws `count` indices from index `first`.
    void draw(std::size_t first, std::size_t count) const;
    /// A run of indices: `count` from index `first`.
    struct Range {
        std::size_t first = 0;
        std::size_t count = 0;
    };
    /// Draws the runs in one call (a driver validates its state once a call).
    void draw(const std::vector<Range>& ranges) const;
    /// Adds `range` to the runs to draw, joined to the last one where it follows on.
    static void add_run(std::vector<Range>& runs, Range range);

private:
    void create();
    void upload(const MeshData& data, GLenum usage);
    void release();

    GLuint vao_ = 0;
    GLuint vbo_ = 0;
    GLuint ibo_ = 0;
    GLsizei index_count_ = 0;
};

}  // namespace av
