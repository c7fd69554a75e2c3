#pragma once

#include "engine/Component.h"

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <memory>
#include <vector>

namespace velmora::engine {

class Material;

// Base of everything drawn: the materials in slot order, a renderer priority and a sorting order (used to
// order renderers of the same queue; higher draws later), and the enabled flag of the component. The
// drawing itself belongs to the render back end; here it is data.
class Renderer : public Component {
public:
  // The materials as assigned; a change through one reaches every renderer sharing it.
  const std::vector<std::shared_ptr<Material>>& SharedMaterials() const { return materials_; }
  void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
  // The material of a slot as assigned, or nullptr.
  Material* SharedMaterial(std::size_t index = 0) const;

  // This renderer's own materials: the first call replaces each shared slot with a copy, so changes stay
  // with this renderer. Later calls return the same copies.
  const std::vector<std::shared_ptr<Material>>& Materials();
  // This renderer's own material of a slot (copied on first use), or nullptr.
  Material* GetMaterial(std::size_t index = 0);
  std::size_t MaterialCount() const { return materials_.size(); }

  int RendererPriority() const { return rendererPriority_; }
  void SetRendererPriority(int priority) { rendererPriority_ = priority; }
  int SortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }

protected:
  Renderer() = default;
  // The properties every renderer entry of a template has: "materials", "priority", "sortingOrder",
  // "enabled". Throws std::invalid_argument for values of the wrong kind.
  void ReadCommonJson(const nlohmann::json& properties);

private:
  void MakeOwn(std::size_t index);

  std::vector<std::shared_ptr<Material>> materials_;
  std::vector<bool> own_; // slot already holds this renderer's copy
  int rendererPriority_ = 0;
  int sortingOrder_ = 0;
};

} // namespace velmora::engine
