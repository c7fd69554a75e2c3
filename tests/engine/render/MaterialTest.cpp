/*
 * Checks how materials keep named values, how they are read from JSON and how renderers share
 * them. A renderer holds its materials through shared pointers until GetMaterial is called; that
 * first call swaps in a private copy, and later changes to the shared material no longer reach
 * that renderer. Shader values that apply globally are kept per world, which the last test shows
 * with two worlds.
 */
#include "engine/render/Material.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderGlobals.h"
#include "support/WorldFixture.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace velmora::engine {
namespace {

TEST(MaterialTest, NamedPropertiesOfEachKindAreSetReadAndReplaced) {
  Material material("Bronze", "Custom/Figure");
  EXPECT_EQ(material.RenderQueue(), 2000);
  EXPECT_FALSE(material.HasProperty("_Transparency"));
  // A missing name gives the fallback passed in, or 0 without one, and is not an error.
  EXPECT_EQ(material.GetFloat("_Transparency"), 0.0f);
  EXPECT_EQ(material.GetFloat("_Transparency", 1.0f), 1.0f);

  material.SetFloat("_Transparency", 0.5f);
  material.SetInt("_StencilRef", 5);
  material.SetColor("_Color", {0.2f, 0.83922f, 0.6f, 1});
  EXPECT_TRUE(material.HasProperty("_Transparency"));
  EXPECT_TRUE(material.HasFloat("_Transparency"));
  EXPECT_FALSE(material.HasInt("_Transparency"));
  EXPECT_EQ(material.GetFloat("_Transparency"), 0.5f);
  EXPECT_EQ(material.GetInt("_StencilRef"), 5);
  EXPECT_EQ(material.GetColor("_Color"), glm::vec4(0.2f, 0.83922f, 0.6f, 1));

  // Numbers read across int and float; a colour is not a number and the reverse.
  EXPECT_EQ(material.GetFloat("_StencilRef"), 5.0f);
  // The stored 0.5 comes back as the whole number 0.
  EXPECT_EQ(material.GetInt("_Transparency"), 0);
  // The fallbacks are values never stored, so getting them back shows that the value was refused
  // and not converted.
  EXPECT_EQ(material.GetFloat("_Color", -1.0f), -1.0f);
  EXPECT_EQ(material.GetColor("_StencilRef", glm::vec4(9)), glm::vec4(9));

  // A name holds one value: setting another kind replaces it.
  const auto revision = material.Revision();
  // Replacing a value raises the revision. The count below stays at three names, because the int
  // takes the place of the float.
  material.SetInt("_Transparency", 1);
  EXPECT_TRUE(material.HasInt("_Transparency"));
  EXPECT_FALSE(material.HasFloat("_Transparency"));
  EXPECT_GT(material.Revision(), revision);
  EXPECT_EQ(material.Properties().size(), 3u);
  EXPECT_TRUE(material.RemoveProperty("_Color"));
  EXPECT_FALSE(material.HasColor("_Color"));
}

TEST(MaterialTest, ReadsTheTemplateFormAndRefusesValuesOfTheWrongKind) {
  const auto material = Material::FromJson(nlohmann::json::parse(R"({
      "name": "Portal", "shader": "Unlit/PortalPlane", "queue": 2003,
      "floats": {"_Transparency": 1.0}, "ints": {"_StencilRef": 3, "_StencilComp": 6},
      "colors": {"_Color": [1, 0.5, 0.25], "_Tint": [0, 0, 0, 0.5]}})"));
  EXPECT_EQ(material->Name(), "Portal");
  EXPECT_EQ(material->ShaderName(), "Unlit/PortalPlane");
  EXPECT_EQ(material->RenderQueue(), 2003);
  EXPECT_EQ(material->GetFloat("_Transparency"), 1.0f);
  EXPECT_EQ(material->GetInt("_StencilComp"), 6);
  // A colour given as three numbers gets an alpha of 1; one given as four keeps its own.
  EXPECT_EQ(material->GetColor("_Color"), glm::vec4(1, 0.5f, 0.25f, 1));
  EXPECT_EQ(material->GetColor("_Tint"), glm::vec4(0, 0, 0, 0.5f));

  // Each text is valid JSON, so parsing succeeds and the exception has to come from FromJson. The
  // cases are text for a number, a fraction for an int, a colour of two numbers, a queue given as
  // text, a list in place of an object, and a root that is not an object.
  for (const char* broken :
       {R"({"floats": {"_Transparency": "half"}})", R"({"ints": {"_StencilRef": 1.5}})",
        R"({"colors": {"_Color": [1, 1]}})", R"({"queue": "2000"})", R"({"floats": [1]})", R"([1, 2])"}) {
    SCOPED_TRACE(broken);
    EXPECT_THROW(Material::FromJson(nlohmann::json::parse(broken)), std::invalid_argument);
  }
}

class RendererMaterialTest : public testing::WorldFixture {};

TEST_F(RendererMaterialTest, ChangingARenderersOwnMaterialLeavesTheSharedOneAndOtherRenderersAlone) {
  auto shared = std::make_shared<Material>("Bronze");
  shared->SetFloat("_Transparency", 1.0f);
  MeshRenderer& first = world->CreateObject("first").AddComponent<MeshRenderer>();
  MeshRenderer& second = world->CreateObject("second").AddComponent<MeshRenderer>();
  first.SetSharedMaterials({shared});
  second.SetSharedMaterials({shared});

  // This call makes the renderer's own copy. It starts with the shared material's name but is a
  // separate object, so the change to it below stays private.
  Material* own = first.GetMaterial();
  ASSERT_NE(own, nullptr);
  EXPECT_NE(own, shared.get());
  EXPECT_TRUE(own->IsInstance());
  EXPECT_EQ(own->Name(), "Bronze");
  own->SetFloat("_Transparency", 0.5f);

  EXPECT_EQ(shared->GetFloat("_Transparency"), 1.0f);
  EXPECT_EQ(second.SharedMaterial()->GetFloat("_Transparency"), 1.0f);
  EXPECT_EQ(first.GetMaterial(), own) << "the copy is made once";
  EXPECT_EQ(first.SharedMaterial(), own) << "the renderer now draws with its copy";
  EXPECT_EQ(first.Materials().front().get(), own);

  // Through the shared material every renderer still holding it changes.
  shared->SetFloat("_Transparency", 0.0f);
  EXPECT_EQ(second.SharedMaterial()->GetFloat("_Transparency"), 0.0f);
  // The copy no longer follows the shared material, so it keeps 0.5 while the second renderer sees
  // 0.
  EXPECT_EQ(own->GetFloat("_Transparency"), 0.5f);
  // The renderer has a single material, so slot 3 does not exist and the answer is null.
  EXPECT_EQ(first.GetMaterial(3), nullptr);
}

TEST_F(RendererMaterialTest, GlobalShaderValuesBelongToTheirWorld) {
  RenderGlobals::Of(*world).SetVector("MonumentPosition", {1, 0, 2, 0});
  EXPECT_EQ(RenderGlobals::Of(*world).GetVector("MonumentPosition"), glm::vec4(1, 0, 2, 0));
  // A second world alongside the fixture's: if the values were kept for the whole process, the
  // name would be found here too.
  World other{platform::Services{}};
  EXPECT_FALSE(RenderGlobals::Of(other).HasProperty("MonumentPosition"));
}

} // namespace
} // namespace velmora::engine
