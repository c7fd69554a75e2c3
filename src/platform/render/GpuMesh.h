#pragma once

#include "platform/render/MeshData.h"

namespace velmora::render {

// A triangle list uploaded to a vertex array (position 0, normal 1, uv 2). Needs a current context.
class GpuMesh {
public:
  explicit GpuMesh(const MeshData& data);
  ~GpuMesh();
  GpuMesh(const GpuMesh&) = delete;
  GpuMesh& operator=(const GpuMesh&) = delete;

  void Draw() const;
  int VertexCount() const { return count_; }

private:
  unsigned vertexArray_ = 0;
  unsigned buffer_ = 0;
  int count_ = 0;
};

} // namespace velmora::render
