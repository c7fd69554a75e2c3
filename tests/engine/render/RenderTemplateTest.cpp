/*
 * Builds objects from JSON templates and checks the colliders, renderers, lines and cameras that
 * come out. Build parses the text, creates a Template that knows its folder, and instantiates it
 * in the fixture's world. The first test follows a complete template down to ray casts against the
 * result. The second shows that a bad component entry is logged and left out without stopping the
 * rest of the object.
 */
#include "engine/SceneObject.h"
#include "engine/Template.h"
#include "engine/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PlanePolygonCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "support/VectorAssertions.h"
#include "support/WorldFixture.h"

#include <nlohmann/json.hpp>

#include <filesystem>

namespace velmora::engine {
namespace {

using testing::Near;

// Supplies the template folder and the step from JSON text to a built object.
class RenderTemplateTest : public testing::WorldFixture {
protected:
  // The result is a pointer, so each test asserts that it is not null before using it.
  SceneObject* Build(const char* json) {
    return Template::FromJson(nlohmann::json::parse(json), folder).Instantiate(*world);
  }
  // Model paths in the JSON are relative to this folder. The tests compare paths only and do not
  // read a model from it.
  const std::filesystem::path folder = std::filesystem::path("bundles") / "monument07";
};

TEST_F(RenderTemplateTest, MonumentTemplateBuildsItsCollidersRenderersAndCamera) {
  SceneObject* root = Build(R"({
    "name": "Monument07", "tag": "Monument", "position": [0, 0, 5],
    "components": [
      {"type": "BoxCollider", "center": [0, 1, 0], "size": [0.6, 2, 0.6]},
      {"type": "MeshRenderer", "model": "Monument07.gltf", "mesh": "Body", "priority": 2, "sortingOrder": 50,
       "bounds": {"center": [0, 1, 0], "size": [0.6, 2, 0.6]},
       "materials": [{"name": "Bronze", "queue": 2000, "floats": {"_Transparency": 1.0},
                      "ints": {}, "colors": {"_Color": [1, 1, 1, 1]}},
                     {"name": "Glass", "shader": "Custom/Glass", "queue": 3000}]}],
    "children": [
      {"name": "Halo", "components": [{"type": "SphereCollider", "center": [0, 3, 0], "radius": 0.5,
                                       "enabled": false},
                                      {"type": "LineRenderer", "points": [[0, 0, 0], [0, 1, 0]], "width": 0.02,
                                       "color": [1, 0, 0], "enabled": false}]},
      {"name": "Floor", "components": [{"type": "PlanePolygonCollider",
                                        "points": [[-1, -1], [1, -1], [1, 1], [-1, 1]]}]},
      {"name": "Eye", "tag": "MainCamera", "components": [{"type": "Camera", "fov": 45, "near": 0.05, "far": 50}]}
    ]})");
  ASSERT_NE(root, nullptr);

  const BoxCollider* box = root->GetComponent<BoxCollider>();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->Size(), glm::vec3(0.6f, 2, 0.6f));
  EXPECT_EQ(box->Center(), glm::vec3(0, 1, 0));

  MeshRenderer* renderer = root->GetComponent<MeshRenderer>();
  ASSERT_NE(renderer, nullptr);
  // The path is joined to the template's folder, not kept as it was written.
  EXPECT_EQ(renderer->ModelPath(), folder / "Monument07.gltf");
  EXPECT_EQ(renderer->MeshName(), "Body");
  EXPECT_EQ(renderer->RendererPriority(), 2);
  EXPECT_EQ(renderer->SortingOrder(), 50);
  EXPECT_TRUE(renderer->Enabled());
  ASSERT_EQ(renderer->MaterialCount(), 2u);
  // Materials keep the order of the JSON list, so slot 0 is "Bronze" and slot 1 is "Glass".
  EXPECT_EQ(renderer->SharedMaterial(0)->GetFloat("_Transparency"), 1.0f);
  EXPECT_EQ(renderer->SharedMaterial(0)->GetColor("_Color"), glm::vec4(1));
  EXPECT_EQ(renderer->SharedMaterial(1)->ShaderName(), "Custom/Glass");
  EXPECT_EQ(renderer->SharedMaterial(1)->RenderQueue(), 3000);
  ASSERT_TRUE(renderer->WorldBounds());
  // The bounds are given in local space. Centre (0, 1, 0) on a root at (0, 0, 5) becomes (0, 1,
  // 5).
  EXPECT_TRUE(Near(renderer->WorldBounds()->center, glm::vec3(0, 1, 5)));

  SceneObject* halo = root->FindChild("Halo");
  ASSERT_NE(halo, nullptr);
  ASSERT_NE(halo->GetComponent<SphereCollider>(), nullptr);
  // "enabled": false still creates the component, only switched off.
  EXPECT_FALSE(halo->GetComponent<SphereCollider>()->Enabled());
  const LineRenderer* line = halo->GetComponent<LineRenderer>();
  ASSERT_NE(line, nullptr);
  EXPECT_FALSE(line->Enabled());
  // The colour was given as three numbers, so its alpha is filled in as 1.
  EXPECT_EQ(line->Color(), glm::vec4(1, 0, 0, 1));
  // Halo has no position of its own and sits at the root, so the line's local end (0, 1, 0) is at
  // (0, 1, 5) in the world.
  EXPECT_TRUE(Near(line->WorldPoints().back(), glm::vec3(0, 1, 5)));

  // Found through the "MainCamera" tag on the child "Eye", so this also proves that tags of
  // children are applied.
  const Camera* camera = Camera::Main(*world);
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(camera->FieldOfView(), 45.0f);
  EXPECT_EQ(camera->NearClipPlane(), 0.05f);
  EXPECT_EQ(camera->FarClipPlane(), 50.0f);

  // The instantiated colliders take part in ray casts; the disabled sphere does not.
  const auto hits = Physics::RaycastAll(*world, Ray{{0, 10, 5}, {0, -1, 0}});
  // Falling from y = 10, the ray meets the box's top at 1 + 1 = 2 after 8 units and the floor at y
  // = 0 after 10. The sphere's top at 3.5 would be the first hit, after 6.5 units, if it were
  // enabled.
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].collider, box);
  EXPECT_NEAR(hits[0].distance, 8.0f, 1e-4f);
  EXPECT_EQ(hits[1].object, root->FindChild("Floor"));
  EXPECT_NEAR(hits[1].distance, 10.0f, 1e-4f);
}

TEST_F(RenderTemplateTest, BrokenOrEscapingComponentEntriesAreLoggedAndSkippedWhileTheRestIsBuilt) {
  // The first six entries are each wrong in a different way and the last two are sound, so the
  // good ones have to be built after all the failures.
  SceneObject* root = Build(R"({
    "name": "Broken", "components": [
      {"type": "MeshRenderer", "model": "../../secrets/key.gltf"},
      {"type": "MeshRenderer", "model": "/etc/models/body.gltf"},
      {"type": "BoxCollider", "size": [1, 2]},
      {"type": "SphereCollider", "radius": "big"},
      {"type": "PlanePolygonCollider", "points": [[0, 0], [1, 0, 2]]},
      {"type": "MeshRenderer", "model": "parts/Body.gltf", "materials": [{"floats": {"_Transparency": true}}]},
      {"type": "MeshRenderer", "model": "parts/Body.gltf"},
      {"type": "BoxCollider"}]})");
  ASSERT_NE(root, nullptr);
  // One of four entries survives. The renderer whose material is broken is dropped whole, not
  // built without its material.
  ASSERT_EQ(root->GetComponents<MeshRenderer>().size(), 1u);
  EXPECT_EQ(root->GetComponent<MeshRenderer>()->ModelPath(), folder / "parts" / "Body.gltf");
  // The box with a size of two numbers does not fall back to the default size. The single box here
  // comes from the last entry, which gives no size at all.
  ASSERT_EQ(root->GetComponents<BoxCollider>().size(), 1u);
  EXPECT_EQ(root->GetComponent<BoxCollider>()->Size(), glm::vec3(1)); // the default unit box
  EXPECT_EQ(root->GetComponent<SphereCollider>(), nullptr);
  EXPECT_EQ(root->GetComponent<PlanePolygonCollider>(), nullptr);

  // One message for each of the six rejected entries, naming the field or rule at fault. The first
  // path climbs out of the folder with "..", and the second is absolute.
  EXPECT_TRUE(log->Contains("leaves the template's folder"));
  EXPECT_TRUE(log->Contains("must be relative to the template"));
  EXPECT_TRUE(log->Contains("\"size\" must be an array of 3 numbers"));
  EXPECT_TRUE(log->Contains("\"radius\" must be a number"));
  // The count applies to each point: the second point of the polygon has three numbers.
  EXPECT_TRUE(log->Contains("\"points\" must be an array of 2 numbers"));
  EXPECT_TRUE(log->Contains("float \"_Transparency\" must be a number"));
}

} // namespace
} // namespace velmora::engine
