/*
 * Feeds made-up SDL mouse and key events to WindowControls and checks the touches and phone poses
 * that come out. The smoke test takes the whole path: pushed events are polled from SDL's queue,
 * turned into touch frames, queued as fingers in the simulated touches and read by the world's
 * step, where a button counts the click; the window then presents and captures the scene. The
 * other tests call the controls directly and need no window.
 */
#include "engine/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UIRect.h"
#include "platform/desktop/DesktopWindow.h"
#include "platform/desktop/WindowControls.h"
#include "platform/sim/SimTouches.h"
#include "support/WorldFixture.h"

#include <SDL2/SDL.h>

#include <gtest/gtest.h>

#include <cstdlib>

namespace velmora::testing {
namespace {

// Runs under Xvfb (CTest's render_window_smoke); skipped where there is no display.
class DesktopWindowSmokeTest : public ::testing::Test {
protected:
  static constexpr glm::ivec2 kDevice{360, 800};

  DesktopWindowSmokeTest() {
    platform::Services services;
    auto capture = std::make_unique<RecordingLog>();
    // Keeps a plain pointer before ownership moves into the services and on to the world; log and
    // touches are valid only while the world lives.
    log = capture.get();
    services.log = std::move(capture);
    auto simTouches = std::make_unique<sim::SimTouches>();
    touches = simTouches.get();
    services.touches = std::move(simTouches);
    world = std::make_unique<engine::World>(std::move(services), engine::WorldConfig{60});
    // The same size the window is created with, so touches in device pixels and the UI layout
    // agree.
    world->GetInput().SetScreenSize(glm::vec2(kDevice));
  }

  // A green button filling the lower half of the screen that counts its clicks.
  void MakeButton() {
    world->CreateObject("EventSystem").AddComponent<engine::UIEventSystem>();
    engine::SceneObject& canvas = world->CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    engine::SceneObject& button = world->CreateObject("Button", &canvas);
    auto& rect = button.AddComponent<engine::UIRect>();
    // The anchors span the full width and the lower half, and a zero sizeDelta adds nothing: 360
    // by 400 of the 360 by 800 pixels.
    rect.anchorMin = {0.0f, 0.0f};
    rect.anchorMax = {1.0f, 0.5f};
    rect.sizeDelta = {0.0f, 0.0f};
    button.AddComponent<engine::Image>().color = {0.1f, 0.8f, 0.2f, 1.0f};
    subscription = button.AddComponent<engine::Button>().onClick.Subscribe([this] { ++clicks; });
  }

  void Push(Uint32 type, glm::ivec2 at) {
    SDL_Event event{};
    event.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = at.x;
    event.button.y = at.y;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    SDL_PushEvent(&event);
  }

  RecordingLog* log = nullptr;
  sim::SimTouches* touches = nullptr;
  std::unique_ptr<engine::World> world;
  int clicks = 0;
  // Declared after the world, so it is destroyed before the button it listens to.
  engine::Subscription subscription;
};

TEST_F(DesktopWindowSmokeTest, RendersFramesTakesAClickAndAScreenshot) {
  if (!std::getenv("DISPLAY"))
    GTEST_SKIP() << "no display (run under xvfb-run)";
  std::string error;
  auto window = desktop::DesktopWindow::Create(kDevice, log, error);
  ASSERT_TRUE(window) << error;
  MakeButton();
  desktop::WindowControls controls([&](glm::ivec2 p) { return window->ToDevice(p); });

  // A click in the lower quarter of the window, as the mouse would give it.
  const glm::ivec2 size = window->WindowSize();
  // Window y runs down and device y runs up: three quarters down the window is 800 / 4 = 200 from
  // the bottom, in the middle of the button.
  const glm::ivec2 click(size.x / 2, size.y * 3 / 4);
  Push(SDL_MOUSEBUTTONDOWN, click);
  Push(SDL_MOUSEBUTTONUP, click);
  // Press and release are both queued already, so the first pass hands both to the controls before
  // asking for a touch frame. The further passes leave room for the release and the click to
  // follow.
  for (int frame = 0; frame < 6; ++frame) {
    SDL_Event event;
    while (SDL_PollEvent(&event))
      controls.Handle(event);
    if (auto frameTouches = controls.NextTouchFrame(); !frameTouches.empty())
      touches->QueueFingers(frameTouches);
    world->Step();
    // Only the last pass draws the help lines, so presenting is tried both with and without text.
    window->Present(*world, {},
                    frame == 5 ? desktop::WindowControls::HelpLines() : std::vector<std::string>{});
  }
  EXPECT_EQ(clicks, 1);
  const glm::vec2 device = window->ToDevice(click);
  // Two pixels of slack for the rounding between window and device size.
  EXPECT_NEAR(device.y, kDevice.y / 4.0f, 2.0f);

  const render::RgbaImage shot = window->Capture(*world, {});
  ASSERT_EQ(shot.width, kDevice.x);
  ASSERT_EQ(shot.height, kDevice.y);
  // The button in the lower half, the room's backdrop above it.
  const glm::u8vec4 lower = shot.At(kDevice.x / 2, kDevice.y - 10);
  // Image rows count from the top, so height - 10 lies near the bottom edge. The button's colour
  // gives a green about 178 above its red (0.8 against 0.1 of 255), well past the margin.
  EXPECT_GT(lower.g, lower.r + 100);
  const glm::u8vec4 upper = shot.At(kDevice.x / 2, 10);
  // Red and green nearly equal means the button does not reach up here.
  EXPECT_LT(std::abs(int(upper.r) - int(upper.g)), 20);
}

TEST(WindowControlsTest, CtrlDragMakesTwoFingersThatPinchAndTwist) {
  // Maps window points to themselves, so positions below are plain pixels.
  desktop::WindowControls controls([](glm::ivec2 p) { return glm::vec2(p); });
  SDL_Event down{};
  down.type = SDL_MOUSEBUTTONDOWN;
  down.button.button = SDL_BUTTON_LEFT;
  down.button.x = 500;
  down.button.y = 500;
  // SDL keeps the modifier state globally. It is set just for the press and cleared at once, so it
  // does not leak into later tests, and the drag must go on with two fingers though Ctrl is up.
  SDL_SetModState(KMOD_LCTRL);
  controls.Handle(down);
  SDL_SetModState(KMOD_NONE);
  const auto began = controls.NextTouchFrame();
  ASSERT_EQ(began.size(), 2u);
  const float spreadBefore = glm::distance(began[0].position, began[1].position);
  SDL_Event move{};
  move.type = SDL_MOUSEMOTION;
  move.motion.x = 500;
  move.motion.y = 600;
  controls.Handle(move);
  const auto moved = controls.NextTouchFrame();
  ASSERT_EQ(moved.size(), 2u);
  EXPECT_EQ(moved[0].phase, platform::TouchPhase::Moved);
  // The mouse moves 100 pixels. One finger following it alone could widen the gap by 100 at most,
  // so more than 150 means the other finger moved as well.
  EXPECT_GT(glm::distance(moved[0].position, moved[1].position), spreadBefore + 150.0f);
  EXPECT_TRUE(controls.NextTouchFrame().empty()) << "no change, no frame";
}

TEST(WindowControlsTest, MovementKeysWalkLevelAndTurn) {
  desktop::WindowControls controls([](glm::ivec2 p) { return glm::vec2(p); });
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_w;
  controls.Handle(key);
  // Looking 30° down, walking forward stays at the same height.
  const platform::Pose start{{0, 1.4f, 0}, glm::angleAxis(glm::radians(30.0f), glm::vec3(1, 0, 0))};
  // Following the view direction, about (0, -0.5, 0.87), would lower the phone; its height must
  // not change.
  const platform::Pose walked = controls.MovePhone(start, 1.0f);
  EXPECT_NEAR(walked.position.y, 1.4f, 1e-5f);
  EXPECT_GT(walked.position.z, 1.0f);
  // A key counts as held until its release. Without this, W would still be walking during the turn
  // and the unchanged position below would fail.
  key.type = SDL_KEYUP;
  controls.Handle(key);
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_RIGHT;
  controls.Handle(key);
  // The quaternion is given w first, so this is no rotation: the phone looks along +z, and a right
  // turn swings its view towards +x.
  const platform::Pose turned = controls.MovePhone({{0, 1.4f, 0}, {1, 0, 0, 0}}, 1.0f);
  EXPECT_GT(turned.Forward().x, 0.5f) << "right arrow turns right";
  EXPECT_EQ(turned.position, glm::vec3(0, 1.4f, 0));
}

} // namespace
} // namespace velmora::testing
