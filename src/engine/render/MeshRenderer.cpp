/*
 * Reads mesh renderers from template entries and computes their world bounds. FromJson takes the
 * model path, mesh name and bounds, each optional, and leaves the shared renderer properties to
 * ReadCommonJson. Model paths go through ResolveModel, which rejects those that are not plain
 * relative paths before joining them to the template's folder.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/ComponentRegistry.h"
#include "engine/Transform.h"
#include "util/JsonVectors.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace velmora::engine {

namespace {

// Templates arrive in downloaded bundles: a model path may only name a file inside the template's folder.
std::filesystem::path ResolveModel(const std::string& model, const std::filesystem::path& folder) {
  const std::filesystem::path relative(model);
  // On Windows a path can have a root without being absolute, such as "C:a.gltf" or "/a.gltf", so
  // the root parts are tested separately.
  if (relative.is_absolute() || relative.has_root_name() || relative.has_root_directory())
    throw std::invalid_argument("model path \"" + model + "\" must be relative to the template");
  // Compares whole path components, so "a..b.gltf" passes, while "x/../a.gltf" is refused even
  // though it would end up inside the folder.
  for (const auto& part : relative)
    if (part == "..")
      throw std::invalid_argument("model path \"" + model + "\" leaves the template's folder");
  return folder.empty() ? relative : folder / relative;
}

} // namespace

std::unique_ptr<MeshRenderer> MeshRenderer::FromJson(const nlohmann::json& properties,
                                                     const TemplateContext& context) {
  auto renderer = std::make_unique<MeshRenderer>();
  if (const auto model = properties.find("model"); model != properties.end()) {
    if (!model->is_string())
      throw std::invalid_argument("\"model\" must be a string");
    // An empty string counts as no model; resolving it would store the folder itself as the model
    // path.
    if (!model->get<std::string>().empty())
      renderer->modelPath_ = ResolveModel(model->get<std::string>(), context.folder);
  }
  if (const auto mesh = properties.find("mesh"); mesh != properties.end()) {
    if (!mesh->is_string())
      throw std::invalid_argument("\"mesh\" must be a string");
    renderer->meshName_ = mesh->get<std::string>();
  }
  if (const auto bounds = properties.find("bounds"); bounds != properties.end()) {
    if (!bounds->is_object())
      throw std::invalid_argument("\"bounds\" must be an object");
    // A negative size is taken by magnitude: (-2, 1, 1) becomes (2, 1, 1). A missing center or
    // size is zero.
    renderer->localBounds_ = Bounds{util::JsonVec3(*bounds, "center", glm::vec3(0.0f)),
                                    glm::abs(util::JsonVec3(*bounds, "size", glm::vec3(0.0f)))};
  }
  renderer->ReadCommonJson(properties);
  return renderer;
}

std::optional<Bounds> MeshRenderer::WorldBounds() const {
  if (!localBounds_)
    return std::nullopt;
  return localBounds_->Transformed(GetTransform().LocalToWorld());
}

} // namespace velmora::engine
