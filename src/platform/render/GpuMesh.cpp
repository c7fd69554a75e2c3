/*
 * Copies a triangle list into a GL buffer once and draws it from there; the vertex array remembers
 * the layout, so Draw only binds it.
 */
#include "platform/render/GpuMesh.h"

#include "platform/render/GlApi.h"

#include <cstdint>

namespace velmora::render {

GpuMesh::GpuMesh(const MeshData& data) : count_(static_cast<int>(data.vertices.size())) {
  glGenVertexArrays(1, &vertexArray_);
  glBindVertexArray(vertexArray_);
  glGenBuffers(1, &buffer_);
  // glVertexAttribPointer records the buffer bound at the time, so this must come before the
  // attributes are described.
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
               data.vertices.data(), GL_STATIC_DRAW);
  const auto offset = [](std::uintptr_t bytes) { return reinterpret_cast<const void*>(bytes); };
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), offset(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), offset(offsetof(MeshVertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), offset(offsetof(MeshVertex, uv)));
  // Unbound so that later attribute calls cannot change this mesh.
  glBindVertexArray(0);
}

GpuMesh::~GpuMesh() {
  if (buffer_)
    glDeleteBuffers(1, &buffer_);
  if (vertexArray_)
    glDeleteVertexArrays(1, &vertexArray_);
}

void GpuMesh::Draw() const {
  // An empty mesh draws nothing and leaves the current binding alone.
  if (count_ == 0)
    return;
  glBindVertexArray(vertexArray_);
  glDrawArrays(GL_TRIANGLES, 0, count_);
}

} // namespace velmora::render
