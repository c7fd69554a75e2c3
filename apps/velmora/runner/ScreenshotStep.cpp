/*
 * Draws frames of the world on demand and hands them to PNG files or the camera feed. A frame
 * listener set on the world calls ServeFrame, which draws nothing unless a picture is wanted. Take
 * swaps in a listener that also draws into its own image, steps the world once, restores the usual
 * one and passes the image to the writer. Both paths share one renderer, started by whichever
 * needs it first. Files are finished in the background, so Finish must be called to learn which of
 * them failed.
 */
#include "ScreenshotStep.h"

#include "StepContext.h"

#include "engine/World.h"
#include "platform/CameraFeed.h"
#include "platform/Log.h"
#include "platform/render/HeadlessRenderer.h"
#include "platform/render/PngWriter.h"
#include "platform/render/RoomScene.h"
#include "platform/render/ScreenshotName.h"
#include "platform/sim/ar/SimARProvider.h"
#include "platform/sim/ar/SimWorld.h"

#include <nlohmann/json.hpp>

#include <optional>

namespace velmora::runner {

namespace {

// The simulated room: the AR provider's when the world has one, else the scenario's world data.
std::optional<sim::SimWorld> RoomOf(engine::World& world, const nlohmann::json& worldData,
                                    std::string& error) {
  if (auto* provider = dynamic_cast<sim::SimARProvider*>(world.Services().ar.get()))
    return provider->World();
  return sim::SimWorld::FromJson(worldData, error);
}

} // namespace

// The listener captures this, and worldData_ is a reference: the world and the data must both
// outlive this object.
ScreenshotStep::ScreenshotStep(engine::World& world, const nlohmann::json& worldData,
                               std::filesystem::path contentDir, std::filesystem::path out, glm::ivec2 screen)
    : world_(world), worldData_(worldData), contentDir_(std::move(contentDir)), out_(std::move(out)),
      screen_(screen) {
  world_.SetFrameListener([this] { ServeFrame(nullptr); }, true);
}

// Without this the world would keep a listener whose object is gone.
ScreenshotStep::~ScreenshotStep() { world_.SetFrameListener(nullptr); }

std::vector<std::string> ScreenshotStep::Finish() {
  std::vector<std::string> failures;
  if (writer_)
    for (const render::PngWriter::Outcome& outcome : writer_->Wait())
      if (!outcome.error.empty())
        failures.push_back(outcome.error);
  return failures;
}

// Returns at once when a renderer exists; after a failure renderer_ stays null, so the next call
// tries again. A room that cannot be read merely leaves a warning, and drawing goes on without it.
bool ScreenshotStep::Start(std::string& failure) {
  if (renderer_)
    return true;
  std::string error;
  renderer_ = render::HeadlessRenderer::Create(screen_, &world_.Log(), error);
  if (!renderer_) {
    failure = "cannot draw here: " + error;
    return false;
  }
  if (auto room = RoomOf(world_, worldData_, error))
    renderer_->Frames().SetRoom(render::RoomScene::FromRoom(*room, contentDir_ / "markers"));
  else
    world_.Log().Warning("Screenshot: the room is not drawn: " + error);
  return true;
}

bool ScreenshotStep::Take(const nlohmann::json& body, std::string& failure) {
  if (!body.is_string() || !render::IsPlainScreenshotName(body.get<std::string>())) {
    failure = "screenshot name " + body.dump() + " is not a plain file name (letters, digits, '-', '_', '.')";
    return false;
  }
  // Done before the world is stepped, so a bad name or a renderer that cannot start fails without
  // advancing a frame.
  if (!Start(failure))
    return false;
  if (!writer_)
    writer_ = std::make_unique<render::PngWriter>();
  render::RgbaImage picture = writer_->TakeSpare();
  bool drawn = false;
  // This listener holds references to locals of Take, so it must be replaced before Take returns;
  // that happens right after the one step, ahead of the failure checks.
  world_.SetFrameListener([this, &picture, &drawn] { drawn = ServeFrame(&picture); }, true);
  world_.Step();
  world_.SetFrameListener([this] { ServeFrame(nullptr); }, true);
  if (!drawn || picture.Empty()) {
    failure = "the frame was not drawn";
    return false;
  }
  std::error_code ec;
  std::filesystem::create_directories(out_ / "screens", ec);
  std::string error;
  if (!writer_->Write(out_ / "screens" / (body.get<std::string>() + ".png"), std::move(picture), error)) {
    failure = error;
    return false;
  }
  return true;
}

namespace {

// The feed's pictures are stored top row first, as files and encoders take them.
platform::Picture ToPicture(render::RgbaImage&& image) {
  image.MakeTopFirst();
  return platform::Picture{image.width, image.height, std::move(image.pixels)};
}

} // namespace

bool ScreenshotStep::ServeFrame(render::RgbaImage* screen) {
  platform::CameraFeed* feed = world_.Services().cameraFeed.get();
  const bool fed = feed && feed->WantsFrame();
  // Without a request the frame costs no drawing, and no renderer is started.
  if (!fed && !screen)
    return false;
  std::string failure;
  if (!Start(failure)) {
    // The listener may ask again in each frame, so the flag keeps a lasting failure from filling
    // the log.
    if (!drawFailureLogged_)
      world_.Log().Warning("Frames cannot be drawn here: " + failure);
    drawFailureLogged_ = true;
    return false;
  }
  render::FrameOptions options;
  if (const auto* provider = dynamic_cast<const sim::SimARProvider*>(world_.Services().ar.get()))
    options.fallbackCamera = provider->DevicePose();
  else if (std::string ignored; auto room = sim::SimWorld::FromJson(worldData_, ignored))
    options.fallbackCamera = room->StartCamera();

  using Layer = platform::CameraFeed::Layer;
  const bool wantCamera = fed && feed->WantsLayer(Layer::Camera);
  const bool feedScreen = fed && feed->WantsLayer(Layer::Screen);
  if (!wantCamera && !feedScreen) {
    renderer_->Capture(world_, options, *screen); // the screenshot alone: one frame, into its storage
    return true;
  }
  render::RgbaImage camera, full;
  render::RgbaImage* screenTarget = screen ? screen : &full;
  renderer_->CaptureLayers(world_, options, wantCamera ? &camera : nullptr,
                           screen || feedScreen ? screenTarget : nullptr);
  if (wantCamera)
    feed->DeliverLayer(Layer::Camera, ToPicture(std::move(camera)));
  // A screenshot is copied for the feed because Take still has to write the original, while
  // ToPicture reorders its rows and moves the pixels away.
  if (feedScreen)
    feed->DeliverLayer(Layer::Screen, ToPicture(screen ? render::RgbaImage(*screen) : std::move(full)));
  return true;
}

bool steps::Screenshot(StepContext& run, const nlohmann::json& body, const nlohmann::json&,
                       std::string& failure) {
  return run.Screenshots().Take(body, failure);
}

} // namespace velmora::runner
