/*
 * Loads each model file on first use, uploads its meshes and hands out pointers to them. Find goes
 * through Load, which keeps the result by path; when there is nothing to draw, an error is logged
 * and the caller gets null.
 */
#include "platform/render/ModelLibrary.h"

#include "platform/render/GltfReader.h"

namespace velmora::render {

struct ModelLibrary::Model {
  std::map<std::string, ModelMesh, std::less<>> meshes;
};

ModelLibrary::ModelLibrary(OnceLog& log) : log_(log) {}
ModelLibrary::~ModelLibrary() = default;

ModelLibrary::Model* ModelLibrary::Load(const std::filesystem::path& file) {
  const std::string key = file.string();
  if (const auto it = models_.find(key); it != models_.end())
    return it->second.get();
  std::string error;
  auto read = ReadGltf(file, error);
  // The slot is made before the result is checked, so a failed file stays as null and is not read
  // again.
  std::unique_ptr<Model>& slot = models_[key];
  if (!read) {
    log_.Error("model:" + key, "Render: " + error + "; a placeholder is drawn");
    return nullptr;
  }
  slot = std::make_unique<Model>();
  for (auto& [name, mesh] : *read)
    slot->meshes[name] = ModelMesh{std::make_unique<GpuMesh>(mesh.data), mesh.baseColour};
  return slot.get();
}

const ModelMesh* ModelLibrary::Find(const std::filesystem::path& file, const std::string& meshName) {
  Model* model = Load(file);
  if (!model)
    return nullptr;
  const auto it = model->meshes.find(meshName);
  if (it == model->meshes.end() || it->second.mesh->VertexCount() == 0) {
    log_.Error("mesh:" + file.string() + "#" + meshName, "Render: model " + file.string() +
                                                             " has no mesh \"" + meshName +
                                                             "\"; a placeholder is drawn");
    return nullptr;
  }
  // Map entries do not move, so loading more models leaves this pointer valid.
  return &it->second;
}

} // namespace velmora::render
