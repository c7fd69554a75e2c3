#pragma once

#include "engine/render/Bounds.h"
#include "engine/render/Renderer.h"

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace velmora::engine {

struct TemplateContext;

// Draws one mesh of a model file with its materials.
// Template entry: {"type": "MeshRenderer", "model": "Monument07.gltf", "mesh": "Body", "materials": [...],
// "priority": 0, "sortingOrder": 0, "enabled": true, "bounds": {"center": [..], "size": [..]}}; the model
// path is relative to the template's folder and may not leave it.
class MeshRenderer final : public Renderer {
public:
  MeshRenderer() = default;
  static std::unique_ptr<MeshRenderer> FromJson(const nlohmann::json& properties,
                                                const TemplateContext& context);

  // The model file, already resolved against the template's folder; empty when none was given.
  const std::filesystem::path& ModelPath() const { return modelPath_; }
  void SetModelPath(std::filesystem::path path) { modelPath_ = std::move(path); }
  // The mesh inside the model; empty means the whole model.
  const std::string& MeshName() const { return meshName_; }
  void SetMeshName(std::string name) { meshName_ = std::move(name); }

  // The mesh's box in the object's local frame, when known (authored or set by whoever loads the model).
  const std::optional<Bounds>& LocalBounds() const { return localBounds_; }
  void SetLocalBounds(std::optional<Bounds> bounds) { localBounds_ = bounds; }
  // The world axis-aligned box around the local one, when known.
  std::optional<Bounds> WorldBounds() const;

private:
  std::filesystem::path modelPath_;
  std::string meshName_;
  std::optional<Bounds> localBounds_;
};

} // namespace velmora::engine
