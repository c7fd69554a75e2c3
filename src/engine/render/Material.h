#pragma once

#include "engine/render/ShaderProperties.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>

namespace velmora::engine {

// Render data of one surface: a name, the name of the shader that draws it, its render queue (lower
// queues draw first; 2000 is opaque geometry, 3000 transparent) and its named shader values.
// Materials are shared between renderers through shared_ptr; a renderer that changes its own copy asks
// for its instance (Renderer::GetMaterial), so the shared one stays as it was.
class Material : public ShaderProperties {
public:
  static constexpr int kDefaultRenderQueue = 2000;

  Material() = default;
  explicit Material(std::string name, std::string shaderName = {}, int renderQueue = kDefaultRenderQueue);

  // {"name", "shader", "queue", "floats": {..}, "ints": {..}, "colors": {name: [r,g,b(,a)]}}; throws
  // std::invalid_argument for values of the wrong kind.
  static std::shared_ptr<Material> FromJson(const nlohmann::json& data);

  // An independent copy (an instance) of this material.
  std::shared_ptr<Material> Clone() const;
  // True for copies made by Clone.
  bool IsInstance() const { return instance_; }

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& ShaderName() const { return shaderName_; }
  void SetShaderName(std::string shaderName) { shaderName_ = std::move(shaderName); }
  int RenderQueue() const { return renderQueue_; }
  void SetRenderQueue(int queue) { renderQueue_ = queue; }

private:
  std::string name_;
  std::string shaderName_;
  int renderQueue_ = kDefaultRenderQueue;
  bool instance_ = false;
};

} // namespace velmora::engine
