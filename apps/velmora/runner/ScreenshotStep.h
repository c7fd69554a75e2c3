#pragma once

#include <nlohmann/json_fwd.hpp>

#include <glm/vec2.hpp>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace velmora::engine {
class World;
}
namespace velmora::render {
class HeadlessRenderer;
struct RgbaImage;
class PngWriter;
} // namespace velmora::render

namespace velmora::runner {

class StepContext;

// The `screenshot` step: draws the next frame headless (step 10 of the frame) at the device's screen
// size and writes it to screens/<name>.png in the transcript folder. The file is created at once and
// encoded on a thread of its own while the run goes on; Finish() waits for the files. It also serves the
// world's camera feed: a frame the application wants a picture of (its own screenshot, every frame of a
// recording) is drawn too. The renderer starts on first use; headless runs draw no other frames.
class ScreenshotStep {
public:
  ScreenshotStep(engine::World& world, const nlohmann::json& worldData, std::filesystem::path contentDir,
                 std::filesystem::path out, glm::ivec2 screen);
  ~ScreenshotStep();
  ScreenshotStep(const ScreenshotStep&) = delete;
  ScreenshotStep& operator=(const ScreenshotStep&) = delete;

  // Advances one frame and writes its picture. False with a reason for a name that is not a plain file
  // name, when drawing is not possible here, or when the file cannot be written.
  bool Take(const nlohmann::json& name, std::string& failure);
  // Waits until every picture taken is in its file; the messages of those that could not be written.
  std::vector<std::string> Finish();

private:
  bool Start(std::string& failure);
  // Step (10) of every frame: draws when the feed or `screen` wants the picture.
  bool ServeFrame(render::RgbaImage* screen); // true when a frame was drawn

  engine::World& world_;
  const nlohmann::json& worldData_;
  std::filesystem::path contentDir_;
  std::filesystem::path out_;
  glm::ivec2 screen_;
  std::unique_ptr<render::HeadlessRenderer> renderer_;
  bool drawFailureLogged_ = false;
  std::unique_ptr<render::PngWriter> writer_;
};

namespace steps {
// {"screenshot": "name"}: the run's ScreenshotStep takes the picture.
bool Screenshot(StepContext& run, const nlohmann::json& body, const nlohmann::json& step,
                std::string& failure);
} // namespace steps

} // namespace velmora::runner
