#pragma once

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/input/Input.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIRect.h"
#include "platform/render/HeadlessRenderer.h"
#include "platform/render/PngFile.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/ViewCamera.h"
#include "support/WorldFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

namespace velmora::testing {

// A small square headless frame of a world the test builds, seen from a camera 1.4 m up looking 15° down
// along +Z (60° field of view). Colours are sampled over small regions with a
// tolerance, so antialiasing and light shading do not make the checks brittle.
class RenderFixture : public WorldFixture {
protected:
  static constexpr glm::ivec2 kSize{320, 320};

  RenderFixture() {
    world->GetInput().SetScreenSize(glm::vec2(kSize));
    options.fallbackCamera =
        platform::Pose{{0.0f, 1.4f, 0.0f}, glm::angleAxis(glm::radians(15.0f), glm::vec3(1, 0, 0))};
    std::string error;
    renderer = render::HeadlessRenderer::Create(kSize, log, error);
    if (!renderer)
      ADD_FAILURE() << "no headless renderer: " << error;
  }

  static std::filesystem::path Content() { return VELMORA_CONTENT_DIR; }

  // Every capture is kept; a failing test writes its last one next to the test's temp files to look at.
  render::RgbaImage Capture() {
    last_ = renderer->Capture(*world, options);
    return last_;
  }
  void TearDown() override {
    if (!HasFailure() && !std::getenv("VELMORA_KEEP_FRAMES"))
      return;
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const auto file =
        std::filesystem::temp_directory_path() /
        (std::string("velmora-render-") + info->test_suite_name() + "." + info->name() + ".png");
    std::string error;
    if (!last_.Empty() && render::WritePng(file, last_, error))
      std::cerr << "frame written to " << file << "\n";
  }

  // Where a world point lands in the picture (x from the left, y from the top).
  glm::ivec2 Project(const glm::vec3& point) const {
    const auto camera = render::ViewCamera::FromPose(
        *options.fallbackCamera, 60.0f, static_cast<float>(kSize.x) / static_cast<float>(kSize.y));
    const glm::vec4 clip = camera.projection * camera.view * glm::vec4(point, 1.0f);
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    return {static_cast<int>((ndc.x * 0.5f + 0.5f) * kSize.x),
            static_cast<int>((0.5f - ndc.y * 0.5f) * kSize.y)};
  }

  // The mean colour (0..1) of the (2r+1)² pixels around a point.
  static glm::vec3 Mean(const render::RgbaImage& image, glm::ivec2 at, int r = 2) {
    glm::vec3 sum(0.0f);
    int n = 0;
    for (int y = at.y - r; y <= at.y + r; ++y)
      for (int x = at.x - r; x <= at.x + r; ++x, ++n)
        sum += glm::vec3(image.At(x, y)) / 255.0f;
    return sum / static_cast<float>(n);
  }

  // An object drawing one mesh of a model with one material.
  engine::SceneObject& MakeModel(const std::string& name, const std::filesystem::path& model,
                                 const std::string& mesh, std::shared_ptr<engine::Material> material,
                                 const glm::vec3& position) {
    engine::SceneObject& object = world->CreateObject(name);
    object.GetTransform().SetLocalPosition(position);
    auto& meshRenderer = object.AddComponent<engine::MeshRenderer>();
    meshRenderer.SetModelPath(model);
    meshRenderer.SetMeshName(mesh);
    meshRenderer.SetSharedMaterials({std::move(material)});
    return object;
  }

  static std::shared_ptr<engine::Material>
  Coloured(const glm::vec4& colour, const std::string& shader = "Velmora/Figure", int queue = 2000) {
    auto material = std::make_shared<engine::Material>("Test", shader, queue);
    material->SetColor("_Color", colour);
    return material;
  }

  // A root canvas at one pixel per unit with a plain coloured image whose centre is at `centre` pixels.
  engine::SceneObject& MakeButtonImage(const glm::vec2& centre, const glm::vec2& size,
                                       const glm::vec4& colour) {
    engine::SceneObject& canvas = world->CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    engine::SceneObject& element = world->CreateObject("Button", &canvas);
    auto& rect = element.AddComponent<engine::UIRect>();
    rect.anchorMin = rect.anchorMax = glm::vec2(0.0f);
    rect.anchoredPosition = centre;
    rect.sizeDelta = size;
    element.AddComponent<engine::Image>().color = colour;
    return element;
  }

  render::FrameOptions options;
  std::unique_ptr<render::HeadlessRenderer> renderer;

private:
  render::RgbaImage last_;
};

} // namespace velmora::testing
