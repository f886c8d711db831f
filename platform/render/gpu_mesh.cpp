/*
 * Copies a MeshData into one vertex and one index buffer tied together by a vertex array, then
 * draws all or parts of it. The attribute layout is recorded once, in create(); upload() replaces
 * only the buffers' contents and index_count_, against which the draws clamp their ranges. An
 * object that is default-made or moved from has no vertex array, and drawing it does nothing. The
 * context that owns the buffers must be current whenever they are made, filled, drawn or released.
 */
#include "platform/render/gpu_mesh.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace av {

GpuMesh::GpuMesh(const MeshData& data) {
    create();
    upload(data, GL_STATIC_DRAW);
}

void GpuMesh::stream(const MeshData& data) {
    if (!vao_) create();
    upload(data, GL_STREAM_DRAW);
}

void GpuMesh::create() {
    gl::GenVertexArrays(1, &vao_);
    gl::BindVertexArray(vao_);
    gl::GenBuffers(1, &vbo_);
    gl::BindBuffer(GL_ARRAY_BUFFER, vbo_);
    gl::GenBuffers(1, &ibo_);
    gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    gl::EnableVertexAttribArray(0);
    // Records the buffer bound to GL_ARRAY_BUFFER at this moment, so vbo_ has to be bound first;
    // the "pointer" is a byte offset into it.
    gl::VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
    gl::EnableVertexAttribArray(1);
    gl::VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
    gl::EnableVertexAttribArray(2);
    gl::VertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(MeshVertex, color)));
    gl::BindVertexArray(0);
}

void GpuMesh::upload(const MeshData& data, GLenum usage) {
    // The index buffer is the vertex array's own: bound with it.
    gl::BindVertexArray(vao_);
    // Unlike the index buffer, this binding is not part of the vertex array and has to be made
    // again.
    gl::BindBuffer(GL_ARRAY_BUFFER, vbo_);
    gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                   data.vertices.data(), usage);
    gl::BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                   data.indices.data(), usage);
    gl::BindVertexArray(0);
    index_count_ = static_cast<GLsizei>(data.indices.size());
}

GpuMesh::~GpuMesh() { release(); }

GpuMesh::GpuMesh(GpuMesh&& other) noexcept { *this = std::move(other); }

GpuMesh& GpuMesh::operator=(GpuMesh&& other) noexcept {
    if (this != &other) {
        release();
        // Zeroing the source leaves it nothing to delete, so each buffer has one owner.
        vao_ = std::exchange(other.vao_, 0);
        vbo_ = std::exchange(other.vbo_, 0);
        ibo_ = std::exchange(other.ibo_, 0);
        index_count_ = std::exchange(other.index_count_, 0);
    }
    return *this;
}

void GpuMesh::release() {
    if (ibo_) gl::DeleteBuffers(1, &ibo_);
    if (vbo_) gl::DeleteBuffers(1, &vbo_);
    if (vao_) gl::DeleteVertexArrays(1, &vao_);
    vao_ = vbo_ = ibo_ = 0;
}

void GpuMesh::draw() const { draw(0, static_cast<std::size_t>(index_count_)); }

void GpuMesh::draw(std::size_t first, std::size_t count) const {
    // The inner min keeps the subtraction from wrapping below zero. With 12 indices, first 9 and
    // count 6 draw 3; first 20 gives 12 - 12 = 0 and draws nothing.
    count = std::min(count, static_cast<std::size_t>(index_count_) - std::min(first, static_cast<std::size_t>(index_count_)));
    if (!vao_ || count == 0) return;
    gl::BindVertexArray(vao_);
    gl::DrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                     reinterpret_cast<const void*>(first * sizeof(std::uint32_t)));
}

void GpuMesh::add_run(std::vector<Range>& runs, Range range) {
    if (range.count == 0) return;
    // Only the last run is compared, so ranges join only when added in index order: {0, 6} then
    // {6, 3} gives {0, 9}.
    if (!runs.empty() && runs.back().first + runs.back().count == range.first) {
        runs.back().count += range.count;
    } else {
        runs.push_back(range);
    }
}

void GpuMesh::draw(const std::vector<Range>& ranges) const {
    if (!vao_) return;
    const auto total = static_cast<std::size_t>(index_count_);
    std::vector<GLsizei> counts;
    std::vector<const void*> offsets;
    for (const Range& r : ranges) {
        const std::size_t first = std::min(r.first, total);
        const std::size_t count = std::min(r.count, total - first);
        if (count == 0) continue;
        counts.push_back(static_cast<GLsizei>(count));
        offsets.push_back(reinterpret_cast<const void*>(first * sizeof(std::uint32_t)));
    }
    if (counts.empty()) return;
    gl::BindVertexArray(vao_);
    gl::MultiDrawElements(GL_TRIANGLES, counts.data(), GL_UNSIGNED_INT, offsets.data(), static_cast<GLsizei>(counts.size()));
}

}  // namespace av
