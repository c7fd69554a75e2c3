// Draws the portrait of each monument from its own model: a lit head-and-shoulders view from the front
// right, over a gradient of the monument's colours. Content tool, run by tools/build-content:
//   velmora-portraits OUT_DIR TEMPLATE...
// writes OUT_DIR/<template name>.png for each monument template (Monument07.template.json gives
// Monument07.png). Same driver, same bytes.
#include "Backdrop.h"
#include "BustFraming.h"
#include "PortraitScene.h"

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "platform/Services.h"
#include "platform/render/HeadlessRenderer.h"
#include "platform/render/PngFile.h"

#include <filesystem>
#include <iostream>
#include <string>

namespace {

using namespace velmora;

// The final size in pixels. With the factor below the scene is rendered at 672 x 672, an exact
// multiple, so shrinking loses no edge pixels.
constexpr glm::ivec2 kPortrait{224, 224};
// Drawn this many times larger and shrunk, for smooth edges.
constexpr int kSupersample = 3;

// Loads the scene, frames its bust, renders it without a background and composes the result over
// the backdrop. False leaves the reason in error, from either the load or the write.
bool DrawPortrait(render::HeadlessRenderer& renderer, const std::filesystem::path& templateFile,
                  const std::filesystem::path& out, std::string& error) {
  // A new world for every portrait keeps one monument's objects and camera out of the next
  // picture.
  engine::World world{platform::Services{}};
  portraits::PortraitScene scene;
  if (!scene.Load(world, templateFile, error))
    return false;
  const engine::Bounds bust = portraits::BustBox(scene.Heads(), scene.Whole());
  portraits::Framing framing;
  // Must follow the picture's proportions, here 1 instead of the default 0.8, because FrameBox
  // derives the horizontal limit from it.
  framing.aspect = static_cast<float>(kPortrait.x) / static_cast<float>(kPortrait.y);
  const portraits::CameraPose pose = portraits::FrameBox(bust, framing);

  engine::SceneObject& cameraObject = world.CreateObject("PortraitCamera");
  cameraObject.SetTag("MainCamera");
  // The field of view has to be the one FrameBox used: the distance was computed for it, and a
  // narrower one could cut off the bust.
  cameraObject.AddComponent<engine::Camera>(framing.verticalFovDegrees, 0.05f, 50.0f);
  cameraObject.GetTransform().SetPositionAndRotation(pose.position, pose.rotation);

  render::FrameOptions options;
  options.ui = false;
  const render::RgbaImage cutOut = renderer.CaptureCutOut(world, options);
  // The colour is averaged over the framed box, so parts wholly outside it, such as a base far
  // below the chest, do not tint the backdrop.
  const render::RgbaImage picture =
      portraits::Compose(cutOut, kSupersample, portraits::Backdrop::Of(scene.MeanColour(bust)));
  return render::WritePng(out, picture, error, 9);
}

// A name without the suffix is kept whole, so Tree.json gives Tree.json.png. The strict comparison
// also keeps a file called just .template.json from ending up with an empty name.
std::string MonumentName(const std::filesystem::path& templateFile) {
  std::string name = templateFile.filename().string();
  const std::string suffix = ".template.json";
  if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
    name.resize(name.size() - suffix.size());
  return name;
}

} // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: velmora-portraits OUT_DIR TEMPLATE...\n";
    return 2;
  }
  const std::filesystem::path outDir = argv[1];
  std::error_code ec;
  std::filesystem::create_directories(outDir, ec);
  std::string error;
  // One renderer serves all the templates. Its size must be the portrait's times the factor that
  // Compose divides by.
  auto renderer = render::HeadlessRenderer::Create(kPortrait * kSupersample, nullptr, error);
  if (!renderer) {
    std::cerr << "velmora-portraits: no headless renderer: " << error << "\n";
    return 1;
  }
  // A failing template is reported and counted, and the rest are still drawn; a single failure is
  // enough for exit status 1.
  int failed = 0;
  for (int i = 2; i < argc; ++i) {
    const std::filesystem::path templateFile = argv[i];
    const std::filesystem::path out = outDir / (MonumentName(templateFile) + ".png");
    if (!DrawPortrait(*renderer, templateFile, out, error)) {
      std::cerr << "velmora-portraits: " << templateFile.string() << ": " << error << "\n";
      ++failed;
    }
  }
  return failed == 0 ? 0 : 1;
}
