#pragma once

#include "platform/render/GpuMesh.h"
#include "platform/render/OnceLog.h"

#include <glm/vec4.hpp>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace velmora::render {

// One drawable mesh of a model file: the triangles and the glTF material's base colour.
struct ModelMesh {
  std::unique_ptr<GpuMesh> mesh;
  glm::vec4 baseColour{1.0f};
};

// glTF models (tinygltf), loaded on first use and kept. A mesh is found by its glTF name; an empty name
// gives the whole model with its nodes' transforms. A model or mesh that cannot be read is logged once
// and Find returns nullptr from then on (the caller draws the placeholder).
class ModelLibrary {
public:
  explicit ModelLibrary(OnceLog& log);
  ~ModelLibrary();
  ModelLibrary(const ModelLibrary&) = delete;
  ModelLibrary& operator=(const ModelLibrary&) = delete;

  const ModelMesh* Find(const std::filesystem::path& file, const std::string& meshName);

private:
  struct Model;
  Model* Load(const std::filesystem::path& file);

  OnceLog& log_;
  std::map<std::string, std::unique_ptr<Model>, std::less<>> models_; // nullptr: failed
};

} // namespace velmora::render
