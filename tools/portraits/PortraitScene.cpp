/*
 * Turns a template file into a flat list of measured parts and answers questions about that list.
 * Load filters the JSON, builds it into the given world, then matches each active renderer with
 * its mesh in the model file to get a world-space box, a surface area and a colour. The queries
 * work on those parts alone, so Load has to succeed first. The built objects stay in the world,
 * ready for a camera to draw.
 */
#include "PortraitScene.h"

#include "engine/ComponentRegistry.h"
#include "engine/SceneObject.h"
#include "engine/Template.h"
#include "engine/World.h"
#include "engine/render/MeshRenderer.h"
#include "platform/render/GltfReader.h"
#include "platform/render/MaterialLook.h"

#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include <fstream>
#include <map>
#include <optional>

namespace velmora::portraits {

namespace {

// Drops every component the engine does not know, so the template builds without the application.
void KeepEngineComponents(nlohmann::json& node, const engine::ComponentRegistry& registry) {
  // A node without a components array is left as it is, and its children are still visited.
  if (auto components = node.find("components"); components != node.end() && components->is_array()) {
    nlohmann::json kept = nlohmann::json::array();
    for (auto& component : *components)
      if (component.is_object() && component.contains("type") && component["type"].is_string() &&
          registry.Contains(component["type"].get<std::string>()))
        kept.push_back(std::move(component));
    *components = std::move(kept);
  }
  if (auto children = node.find("children"); children != node.end() && children->is_array())
    for (auto& child : *children)
      KeepEngineComponents(child, registry);
}

// Boxes overlap unless some axis separates them. The comparisons are inclusive, so boxes that
// merely touch count.
bool Overlaps(const engine::Bounds& a, const engine::Bounds& b) {
  const glm::vec3 aMin = a.Min(), aMax = a.Max(), bMin = b.Min(), bMax = b.Max();
  return aMin.x <= bMax.x && bMin.x <= aMax.x && aMin.y <= bMax.y && bMin.y <= aMax.y && aMin.z <= bMax.z &&
         bMin.z <= aMax.z;
}

// The length test comes first because the unsigned subtraction would wrap for a text shorter than
// the tail.
bool EndsWith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

} // namespace

bool PortraitScene::Load(engine::World& world, const std::filesystem::path& templateFile,
                         std::string& error) {
  std::ifstream in(templateFile);
  // With exceptions off, bad JSON comes back as a discarded value. A file that cannot be opened
  // reads as empty input and ends the same way.
  nlohmann::json data = nlohmann::json::parse(in, nullptr, false);
  if (data.is_discarded() || !data.is_object()) {
    error = templateFile.string() + " is not a JSON template";
    return false;
  }
  // Has to run before the template is made from the data, or the unknown components would go into
  // it.
  KeepEngineComponents(data, world.Components());
  const engine::Template source = engine::Template::FromJson(data, templateFile.parent_path());
  if (!source.Instantiate(world)) {
    error = templateFile.string() + " builds nothing";
    return false;
  }
  // Keeps each model read during this call, so renderers sharing a file cause one read.
  std::map<std::filesystem::path, std::map<std::string, render::GltfMesh>> models;
  for (engine::MeshRenderer* renderer : world.FindObjectsOfType<engine::MeshRenderer>()) {
    if (!renderer->IsActiveAndEnabled() || renderer->ModelPath().empty())
      continue;
    auto model = models.find(renderer->ModelPath());
    if (model == models.end()) {
      auto read = render::ReadGltf(renderer->ModelPath(), error);
      if (!read)
        return false;
      model = models.emplace(renderer->ModelPath(), std::move(*read)).first;
    }
    // A missing or empty mesh fails the whole load instead of being skipped. This also guarantees
    // the first vertex that seeds the box below.
    const auto mesh = model->second.find(renderer->MeshName());
    if (mesh == model->second.end() || mesh->second.data.vertices.empty()) {
      error = renderer->ModelPath().string() + " has no mesh \"" + renderer->MeshName() + "\"";
      return false;
    }
    const render::MaterialLook look =
        render::MaterialLook::Of(renderer->SharedMaterial(0), mesh->second.baseColour);
    // Leaves out what puts no colour in the picture, and anything that writes or tests the
    // stencil. Such a part must still have its mesh, since that was checked above.
    if (!look.visible || !look.colourWrite || look.stencilWrite ||
        look.stencilTest != render::StencilCompare::Disabled)
      continue;
    const glm::mat4 toWorld = renderer->GetTransform().LocalToWorld();
    const auto& vertices = mesh->second.data.vertices;
    // Starting from a real vertex rather than zero keeps the box from stretching to the world's
    // origin.
    glm::vec3 low(toWorld * glm::vec4(vertices.front().position, 1.0f)), high = low;
    float area = 0.0f;
    for (std::size_t i = 0; i < vertices.size(); ++i) {
      const glm::vec3 p(toWorld * glm::vec4(vertices[i].position, 1.0f));
      low = glm::min(low, p);
      high = glm::max(high, p);
      // Vertices come as a plain triangle list, so indices 2, 5, 8 each close a triangle. Its area
      // is half the length of the cross product of two edges: perpendicular edges of 2 and 3 give
      // 3. Using transformed points makes an object's scale count.
      if (i % 3 == 2) {
        const glm::vec3 a(toWorld * glm::vec4(vertices[i - 2].position, 1.0f));
        const glm::vec3 b(toWorld * glm::vec4(vertices[i - 1].position, 1.0f));
        area += 0.5f * glm::length(glm::cross(b - a, p - a));
      }
    }
    parts.push_back(
        {renderer->Object().Name(), engine::Bounds::FromMinMax(low, high), area, glm::vec3(look.colour)});
  }
  // Whole reads the first part without a check, so success has to mean that there is at least one.
  // Parts are appended to the list, so a scene object serves for one load.
  if (parts.empty()) {
    error = templateFile.string() + " draws no opaque part";
    return false;
  }
  return true;
}

engine::Bounds PortraitScene::Whole() const {
  glm::vec3 low = parts.front().bounds.Min(), high = parts.front().bounds.Max();
  for (const ScenePart& part : parts) {
    low = glm::min(low, part.bounds.Min());
    high = glm::max(high, part.bounds.Max());
  }
  return engine::Bounds::FromMinMax(low, high);
}

std::vector<engine::Bounds> PortraitScene::Heads() const {
  // May be empty; BustBox then frames the whole model.
  std::vector<engine::Bounds> heads;
  for (const ScenePart& part : parts)
    if (EndsWith(part.name, "Head"))
      heads.push_back(part.bounds);
  return heads;
}

// A part counts with its full area even if just a corner reaches into the box. Red with area 3 and
// blue with area 1 give (0.75, 0, 0.25). Without any area the answer is mid grey, which avoids a
// division by zero.
glm::vec3 PortraitScene::MeanColour(const engine::Bounds& box) const {
  glm::vec3 sum(0.0f);
  float weight = 0.0f;
  for (const ScenePart& part : parts)
    if (Overlaps(part.bounds, box)) {
      sum += part.colour * part.area;
      weight += part.area;
    }
  return weight > 0.0f ? sum / weight : glm::vec3(0.5f);
}

} // namespace velmora::portraits
