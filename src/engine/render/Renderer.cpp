/*
 * Keeps a renderer's material slots and copies them on demand. Slots start out shared; Materials
 * and GetMaterial pass through MakeOwn, which swaps a shared material for a clone once, while
 * SharedMaterial reads a slot without copying. own_ runs parallel to materials_ and records which
 * slots were already swapped.
 */
#include "engine/render/Renderer.h"

#include "engine/render/Material.h"
#include "util/JsonVectors.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace velmora::engine {

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
  materials_ = std::move(materials);
  // New materials count as shared again, so the next GetMaterial clones them afresh.
  own_.assign(materials_.size(), false);
}

Material* Renderer::SharedMaterial(std::size_t index) const {
  return index < materials_.size() ? materials_[index].get() : nullptr;
}

// The index must be in range; callers check it. Empty slots stay empty. A material placed in two
// slots gets a separate clone for each.
void Renderer::MakeOwn(std::size_t index) {
  if (own_[index] || !materials_[index])
    return;
  materials_[index] = materials_[index]->Clone();
  own_[index] = true;
}

const std::vector<std::shared_ptr<Material>>& Renderer::Materials() {
  for (std::size_t i = 0; i < materials_.size(); ++i)
    MakeOwn(i);
  return materials_;
}

Material* Renderer::GetMaterial(std::size_t index) {
  if (index >= materials_.size())
    return nullptr;
  MakeOwn(index);
  return materials_[index].get();
}

void Renderer::ReadCommonJson(const nlohmann::json& properties) {
  // Collected in a local list first, so an entry that throws leaves the renderer's current
  // materials as they were.
  std::vector<std::shared_ptr<Material>> materials;
  if (const auto it = properties.find("materials"); it != properties.end()) {
    if (!it->is_array())
      throw std::invalid_argument("\"materials\" must be an array");
    for (const auto& entry : *it)
      materials.push_back(Material::FromJson(entry));
  }
  SetSharedMaterials(std::move(materials));
  rendererPriority_ = util::JsonInt(properties, "priority", 0);
  sortingOrder_ = util::JsonInt(properties, "sortingOrder", 0);
  SetEnabled(util::JsonBool(properties, "enabled", true));
}

} // namespace velmora::engine
