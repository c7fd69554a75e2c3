#pragma once

#include "ar/ARContentFixture.h"
#include "engine/Template.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

#include <string>

namespace velmora::testing {

// The renderer of a monument's part, by its path from the root, and what its first material says.
inline engine::Renderer& RendererOf(engine::SceneObject& root, const char* path) {
  engine::SceneObject* part = root.FindChild(path);
  EXPECT_NE(part, nullptr) << path;
  return *part->GetComponent<engine::Renderer>();
}
inline int Queue(engine::SceneObject& root, const char* path) {
  return RendererOf(root, path).SharedMaterial()->RenderQueue();
}
inline int StencilRef(engine::SceneObject& root, const char* path) {
  return RendererOf(root, path).SharedMaterial()->GetInt("_StencilRef", -1);
}

// The main scene in Gallery mode with monuments instantiated straight from their downloadable templates.
class PortalMonumentFixture : public ARContentFixture {
protected:
  // A monument from its bundle's template, its root at `position`.
  engine::SceneObject& Spawn(Monuments monument, glm::vec3 position) {
    const std::string name(ToString(monument));
    std::string label = name;
    label[0] = 'm';
    std::string error;
    const engine::Template source = engine::Template::FromFile(
        std::string(VELMORA_CONTENT_DIR) + "/bundles/" + label + "/" + name + ".template.json", &error);
    EXPECT_TRUE(error.empty()) << error;
    engine::SceneObject* object = source.Instantiate(*world);
    object->GetTransform().SetPosition(position);
    return *object;
  }
};

} // namespace velmora::testing
