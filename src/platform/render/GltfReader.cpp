/*
 * Loads a glTF model through tinygltf and flattens it into plain triangle lists. ReadGltf reads
 * each mesh on its own by name, then reads it again for each node that uses it, moved by that
 * node's matrix, and joins those parts under "". ReadMesh pulls vertices through AccessorView,
 * which checks an accessor's range against its buffer once, when it is built, so that reads need
 * only an index below Count(). Index buffers are expanded, leaving three vertices per triangle.
 */
#include "platform/render/GltfReader.h"

#include <tiny_gltf.h>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>

#include <cstring>

namespace velmora::render {

namespace {

// Reads element `index` of an accessor as up to four floats (normalised integers are not used here).
class AccessorView {
public:
  // Sets data_ last, so a failed check at any step leaves Count() at 0 and the view reads as
  // empty. An index of -1, which Attribute returns for a missing attribute, ends up here too.
  AccessorView(const tinygltf::Model& model, int accessorIndex) {
    if (accessorIndex < 0 || accessorIndex >= static_cast<int>(model.accessors.size()))
      return;
    const tinygltf::Accessor& accessor = model.accessors[static_cast<std::size_t>(accessorIndex)];
    if (accessor.bufferView < 0 || accessor.bufferView >= static_cast<int>(model.bufferViews.size()))
      return;
    const tinygltf::BufferView& view = model.bufferViews[static_cast<std::size_t>(accessor.bufferView)];
    if (view.buffer < 0 || view.buffer >= static_cast<int>(model.buffers.size()))
      return;
    const tinygltf::Buffer& buffer = model.buffers[static_cast<std::size_t>(view.buffer)];
    components_ = tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(accessor.type));
    componentType_ = accessor.componentType;
    const int componentSize = tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(componentType_));
    if (components_ <= 0 || componentSize <= 0)
      return;
    // A stride of 0 means tightly packed elements: three floats take 12 bytes.
    stride_ = view.byteStride ? view.byteStride : static_cast<std::size_t>(components_ * componentSize);
    const std::size_t start = view.byteOffset + accessor.byteOffset;
    // The last element needs only its own bytes, not a whole stride: 10 elements of three floats
    // at stride 32 need 32 * 9 + 12 = 300 bytes past the start.
    const std::size_t need = accessor.count == 0 ? 0
                                                 : start + stride_ * (accessor.count - 1) +
                                                       static_cast<std::size_t>(components_ * componentSize);
    if (need > buffer.data.size())
      return;
    data_ = buffer.data.data() + start;
    count_ = accessor.count;
  }

  std::size_t Count() const { return data_ ? count_ : 0; }
  // Callers must keep `index` below Count() and `c` below the component count. The bytes may not
  // be aligned for their type, hence memcpy. Integers come back as their plain value, so a byte of
  // 255 gives 255.0, not 1.0.
  float Component(std::size_t index, int c) const {
    const unsigned char* p = data_ + stride_ * index;
    switch (componentType_) {
    case TINYGLTF_COMPONENT_TYPE_FLOAT: {
      float v;
      std::memcpy(&v, p + 4 * c, 4);
      return v;
    }
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
      std::uint32_t v;
      std::memcpy(&v, p + 4 * c, 4);
      return static_cast<float>(v);
    }
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
      std::uint16_t v;
      std::memcpy(&v, p + 2 * c, 2);
      return static_cast<float>(v);
    }
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return static_cast<float>(p[c]);
    default: return 0.0f;
    }
  }
  std::uint32_t Index(std::size_t index) const { return static_cast<std::uint32_t>(Component(index, 0)); }
  glm::vec3 Vec3(std::size_t index) const {
    return components_ >= 3 ? glm::vec3(Component(index, 0), Component(index, 1), Component(index, 2))
                            : glm::vec3(0.0f);
  }
  glm::vec2 Vec2(std::size_t index) const {
    return components_ >= 2 ? glm::vec2(Component(index, 0), Component(index, 1)) : glm::vec2(0.0f);
  }

private:
  const unsigned char* data_ = nullptr;
  std::size_t count_ = 0;
  std::size_t stride_ = 0;
  int components_ = 0;
  int componentType_ = 0;
};

int Attribute(const tinygltf::Primitive& primitive, const char* name) {
  const auto it = primitive.attributes.find(name);
  return it == primitive.attributes.end() ? -1 : it->second;
}

GltfMesh ReadMesh(const tinygltf::Model& model, const tinygltf::Mesh& mesh) {
  GltfMesh out;
  for (const tinygltf::Primitive& primitive : mesh.primitives) {
    // Only triangle lists are read; -1 is tinygltf's value for a mode never set, which glTF takes
    // as triangles.
    if (primitive.mode != TINYGLTF_MODE_TRIANGLES && primitive.mode != -1)
      continue;
    const AccessorView positions(model, Attribute(primitive, "POSITION"));
    const AccessorView normals(model, Attribute(primitive, "NORMAL"));
    const AccessorView uvs(model, Attribute(primitive, "TEXCOORD_0"));
    const AccessorView indices(model, primitive.indices);
    // Without an index buffer the positions are taken in order, three at a time.
    const std::size_t n = primitive.indices >= 0 ? indices.Count() : positions.Count();
    // Leftover corners are ignored: 7 give two triangles.
    for (std::size_t i = 0; i + 2 < n; i += 3) {
      for (std::size_t k = 0; k < 3; ++k) {
        const std::size_t v = primitive.indices >= 0 ? indices.Index(i + k) : i + k;
        if (v >= positions.Count())
          continue;
        MeshVertex vertex;
        vertex.position = positions.Vec3(v);
        // A vertex without a normal or uv keeps the MeshVertex defaults, straight up and (0, 0).
        if (v < normals.Count())
          vertex.normal = normals.Vec3(v);
        if (v < uvs.Count())
          vertex.uv = uvs.Vec2(v);
        out.data.vertices.push_back(vertex);
      }
      // A triangle that lost a vertex to a bad index is dropped whole.
      if (out.data.vertices.size() % 3 != 0)
        out.data.vertices.resize(out.data.vertices.size() / 3 * 3);
    }
    // One colour is kept per mesh, so the last primitive with a valid material decides it.
    if (primitive.material >= 0 && primitive.material < static_cast<int>(model.materials.size())) {
      const auto& factor =
          model.materials[static_cast<std::size_t>(primitive.material)].pbrMetallicRoughness.baseColorFactor;
      if (factor.size() == 4)
        out.baseColour = glm::vec4(static_cast<float>(factor[0]), static_cast<float>(factor[1]),
                                   static_cast<float>(factor[2]), static_cast<float>(factor[3]));
    }
  }
  return out;
}

glm::mat4 NodeMatrix(const tinygltf::Node& node) {
  // A full matrix wins over the separate parts. Both glTF and glm store columns first, so the 16
  // values copy straight across.
  if (node.matrix.size() == 16) {
    glm::mat4 m;
    for (int i = 0; i < 16; ++i)
      glm::value_ptr(m)[i] = static_cast<float>(node.matrix[static_cast<std::size_t>(i)]);
    return m;
  }
  // Built as translation * rotation * scale, so a point is scaled first and moved last; an absent
  // part changes nothing.
  glm::mat4 m(1.0f);
  if (node.translation.size() == 3)
    m = glm::translate(m, glm::vec3(static_cast<float>(node.translation[0]),
                                    static_cast<float>(node.translation[1]),
                                    static_cast<float>(node.translation[2])));
  // glTF stores x, y, z, w, while the glm::quat constructor takes w first.
  if (node.rotation.size() == 4)
    m *=
        glm::mat4_cast(glm::quat(static_cast<float>(node.rotation[3]), static_cast<float>(node.rotation[0]),
                                 static_cast<float>(node.rotation[1]), static_cast<float>(node.rotation[2])));
  if (node.scale.size() == 3)
    m = glm::scale(m, glm::vec3(static_cast<float>(node.scale[0]), static_cast<float>(node.scale[1]),
                                static_cast<float>(node.scale[2])));
  return m;
}

} // namespace

std::optional<std::map<std::string, GltfMesh>> ReadGltf(const std::filesystem::path& file,
                                                        std::string& error) {
  tinygltf::TinyGLTF loader;
  tinygltf::Model model;
  std::string warning;
  std::error_code ec;
  // The error_code form does not throw; a path that cannot be examined is reported as missing.
  if (!std::filesystem::is_regular_file(file, ec)) {
    error = "model " + file.string() + " does not exist";
    return std::nullopt;
  }
  const bool binary = file.extension() == ".glb";
  const bool ok = binary ? loader.LoadBinaryFromFile(&model, &error, &warning, file.string())
                         : loader.LoadASCIIFromFile(&model, &error, &warning, file.string());
  if (!ok) {
    error = "model " + file.string() + " cannot be read: " + error;
    return std::nullopt;
  }
  std::map<std::string, GltfMesh> meshes;
  for (const tinygltf::Mesh& mesh : model.meshes)
    meshes[mesh.name] = ReadMesh(model, mesh);
  GltfMesh whole;
  for (const tinygltf::Node& node : model.nodes) {
    if (node.mesh < 0 || node.mesh >= static_cast<int>(model.meshes.size()))
      continue;
    const glm::mat4 m = NodeMatrix(node);
    // The inverse transpose keeps normals perpendicular to the surface under uneven scale: with
    // scale (2, 1, 1) a normal's x is halved, not doubled.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(m)));
    const GltfMesh part = ReadMesh(model, model.meshes[static_cast<std::size_t>(node.mesh)]);
    whole.baseColour = part.baseColour;
    for (MeshVertex v : part.data.vertices) {
      v.position = glm::vec3(m * glm::vec4(v.position, 1.0f));
      v.normal = normalMatrix * v.normal;
      whole.data.vertices.push_back(v);
    }
  }
  // Stored last, so it replaces an unnamed mesh.
  meshes[""] = std::move(whole);
  return meshes;
}

} // namespace velmora::render
