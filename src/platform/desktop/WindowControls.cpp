/*
 * Turns SDL events into state that the frame loop polls. Handle pushes touch-downs, lifts and
 * whole wheel gestures onto queued_, while mouse motion only updates the pointer. NextTouchFrame
 * hands out one queued frame per call and reports motion once the queue is empty, so a move cannot
 * overtake its touch-down. Held keys stay in keys_ for MovePhone to apply over time, and single
 * key presses become commands that TakeCommands drains.
 */
#include "platform/desktop/WindowControls.h"

#include <SDL2/SDL.h>

#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include <cmath>

namespace velmora::desktop {

namespace {

using platform::TouchPhase;

constexpr float kWalkSpeed = 1.2f;      // metres per second
constexpr float kTurnSpeed = 60.0f;     // degrees per second
constexpr float kFingerSpread = 150.0f; // half the distance of the two fingers at the press, device pixels
constexpr float kTwistPerPixel = 0.4f;  // degrees of twist per pixel dragged sideways
constexpr int kWheelFrames = 8;         // a wheel notch is a short gesture over this many frames
constexpr float kWheelPinch = 60.0f;    // pixels of spread per notch
constexpr float kWheelTwist = 15.0f;    // degrees per notch

bool Held(const std::set<int>& keys, SDL_Keycode key) { return keys.count(static_cast<int>(key)) > 0; }

} // namespace

std::vector<std::string> WindowControls::HelpLines() {
  return {"<b>Velmora on the desktop</b>",
          "",
          "Mouse: left button is a finger",
          "Ctrl + drag: two fingers (up/down pinch, sideways twist)",
          "Wheel: pinch;  Shift + wheel: twist",
          "W / S: walk forward / back;  A / D: step left / right",
          "R / F: raise / lower the phone",
          "Arrow keys: turn and tilt the phone",
          "O: lose focus;  P: regain focus",
          "Y / N / K: answer a permission dialog (grant / deny / ask again)",
          "C / M: camera / microphone permission, as on the settings page",
          "F12: screenshot;  H or F1: this help;  Esc: quit"};
}

// Two fingers sit opposite each other around the press point, so their middle stays put while the
// drag sets spread and angle. Dragging 50 pixels up and 50 right gives a spread of 200 and a twist
// of 20 degrees.
std::vector<platform::Touch> WindowControls::Fingers(TouchPhase phase) const {
  if (!twoFingers_)
    return {{0, pointer_, {}, phase}};
  const glm::vec2 drag = pointer_ - press_;
  // The floor keeps the fingers from meeting or changing sides on a long downward drag.
  const float spread = std::max(10.0f, kFingerSpread + drag.y);
  const float angle = glm::radians(drag.x * kTwistPerPixel);
  const glm::vec2 arm = spread * glm::vec2(std::cos(angle), std::sin(angle));
  return {{0, press_ - arm, {}, phase}, {1, press_ + arm, {}, phase}};
}

// The finger count is fixed here, so letting go of Ctrl during the drag does not change the
// gesture.
void WindowControls::Press(glm::vec2 device, bool twoFingers) {
  if (down_)
    return;
  down_ = true;
  twoFingers_ = twoFingers;
  press_ = pointer_ = lastPointer_ = device;
  queued_.push_back(Fingers(TouchPhase::Began));
}

void WindowControls::Drag(glm::vec2 device) {
  pointer_ = device;
  // Motion without the button moves the pointer but makes no touch. Several motions between two
  // frames merge into one move.
  moved_ = down_;
}

void WindowControls::Release() {
  if (!down_)
    return;
  // Queued before down_ is cleared. A move not yet reported is dropped, since the lift already
  // carries the last position.
  queued_.push_back(Fingers(TouchPhase::Ended));
  down_ = false;
  moved_ = false;
}

void WindowControls::Wheel(float steps, bool twist, glm::vec2 centre) {
  // A held button already uses finger 0, so the wheel is ignored until it is released.
  if (down_ || steps == 0.0f)
    return;
  // Queues ten frames: the touch-down at t = 0, eight moves up to t = 1, and the lift, where t is
  // capped at 1 so the fingers rise where they stopped. One notch up widens the spread from 150 to
  // 210 in steps of 7.5.
  for (int i = 0; i <= kWheelFrames + 1; ++i) {
    const float t = std::min(1.0f, static_cast<float>(i) / static_cast<float>(kWheelFrames));
    const float spread = kFingerSpread + (twist ? 0.0f : kWheelPinch * steps * t);
    const float angle = twist ? glm::radians(kWheelTwist * steps * t) : 0.0f;
    const glm::vec2 arm = spread * glm::vec2(std::cos(angle), std::sin(angle));
    const TouchPhase phase = i == 0                  ? TouchPhase::Began
                             : i == kWheelFrames + 1 ? TouchPhase::Ended
                                                     : TouchPhase::Moved;
    queued_.push_back({{0, centre - arm, {}, phase}, {1, centre + arm, {}, phase}});
  }
}

void WindowControls::Handle(const SDL_Event& event) {
  switch (event.type) {
  case SDL_QUIT: quit_ = true; break;
  case SDL_MOUSEBUTTONDOWN:
    if (event.button.button == SDL_BUTTON_LEFT)
      Press(toDevice_({event.button.x, event.button.y}), (SDL_GetModState() & KMOD_CTRL) != 0);
    break;
  case SDL_MOUSEMOTION: Drag(toDevice_({event.motion.x, event.motion.y})); break;
  case SDL_MOUSEBUTTONUP:
    if (event.button.button == SDL_BUTTON_LEFT) {
      // Brings the pointer to where the button went up, so the lift is reported there.
      Drag(toDevice_({event.button.x, event.button.y}));
      Release();
    }
    break;
  case SDL_MOUSEWHEEL: {
    int x = 0, y = 0;
    // The wheel gesture is centred on the mouse, whose position is asked for separately.
    SDL_GetMouseState(&x, &y);
    Wheel(static_cast<float>(event.wheel.y), (SDL_GetModState() & KMOD_SHIFT) != 0, toDevice_({x, y}));
    break;
  }
  case SDL_KEYDOWN: {
    const SDL_Keycode key = event.key.keysym.sym;
    keys_.insert(static_cast<int>(key));
    // Key repeat must not fire the actions below again: holding H would make the help flicker.
    if (event.key.repeat)
      break;
    switch (key) {
    case SDLK_ESCAPE: quit_ = true; break;
    case SDLK_h:
    case SDLK_F1: help_ = !help_; break;
    case SDLK_o: commands_.push_back(WindowCommand::LoseFocus); break;
    case SDLK_p: commands_.push_back(WindowCommand::RegainFocus); break;
    case SDLK_y: commands_.push_back(WindowCommand::GrantPermission); break;
    case SDLK_n: commands_.push_back(WindowCommand::DenyPermission); break;
    case SDLK_k: commands_.push_back(WindowCommand::AskAgainPermission); break;
    case SDLK_c: commands_.push_back(WindowCommand::ToggleCameraPermission); break;
    case SDLK_m: commands_.push_back(WindowCommand::ToggleMicrophonePermission); break;
    case SDLK_F12: commands_.push_back(WindowCommand::Screenshot); break;
    default: break;
    }
    break;
  }
  case SDL_KEYUP: keys_.erase(static_cast<int>(event.key.keysym.sym)); break;
  case SDL_WINDOWEVENT:
    // Without focus the key releases may not arrive, and the phone would keep walking.
    if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
      keys_.clear();
    break;
  default: break;
  }
}

std::vector<platform::Touch> WindowControls::NextTouchFrame() {
  // One frame per call keeps a quick click as a touch-down and a lift in separate frames, even
  // when both events came together.
  if (!queued_.empty()) {
    auto frame = std::move(queued_.front());
    queued_.pop_front();
    return frame;
  }
  // A finger held still, or back at the point last reported, gives no touch.
  if (down_ && moved_ && pointer_ != lastPointer_) {
    lastPointer_ = pointer_;
    moved_ = false;
    return Fingers(TouchPhase::Moved);
  }
  return {};
}

// Sums the held keys into one direction per axis, so opposite keys cancel, and returns a changed
// copy of the pose.
platform::Pose WindowControls::MovePhone(const platform::Pose& pose, float seconds) const {
  glm::vec3 walk(0.0f);
  if (Held(keys_, SDLK_w))
    walk.z += 1.0f;
  if (Held(keys_, SDLK_s))
    walk.z -= 1.0f;
  if (Held(keys_, SDLK_d))
    walk.x += 1.0f;
  if (Held(keys_, SDLK_a))
    walk.x -= 1.0f;
  if (Held(keys_, SDLK_r))
    walk.y += 1.0f;
  if (Held(keys_, SDLK_f))
    walk.y -= 1.0f;
  float yaw = 0.0f, pitch = 0.0f;
  if (Held(keys_, SDLK_RIGHT))
    yaw += 1.0f;
  if (Held(keys_, SDLK_LEFT))
    yaw -= 1.0f;
  if (Held(keys_, SDLK_DOWN))
    pitch += 1.0f; // positive pitch looks down
  if (Held(keys_, SDLK_UP))
    pitch -= 1.0f;
  platform::Pose moved = pose;
  // Walking stays level: forward is the phone's heading projected on the floor.
  glm::vec3 forward = pose.Forward();
  forward.y = 0.0f;
  // Looking straight up or down leaves almost no heading to normalise, so +Z stands in for it.
  forward = glm::length(forward) > 1e-4f ? glm::normalize(forward) : glm::vec3(0, 0, 1);
  // A quarter turn of forward on the floor: heading +Z gives right as +X.
  const glm::vec3 right(forward.z, 0.0f, -forward.x);
  moved.position += (forward * walk.z + right * walk.x + glm::vec3(0, walk.y, 0)) * kWalkSpeed * seconds;
  const glm::quat turn = glm::angleAxis(glm::radians(yaw * kTurnSpeed * seconds), glm::vec3(0, 1, 0));
  const glm::quat tilt = glm::angleAxis(glm::radians(pitch * kTurnSpeed * seconds), glm::vec3(1, 0, 0));
  // The turn is applied on the left, about the world's vertical, and the tilt on the right, about
  // the phone's own x axis, so turning while tilted does not roll the horizon. Half a second on an
  // arrow key is 30 degrees. Normalising stops rounding errors from building up over many frames.
  moved.rotation = glm::normalize(turn * pose.rotation * tilt);
  return moved;
}

std::vector<WindowCommand> WindowControls::TakeCommands() {
  std::vector<WindowCommand> taken;
  // The swap leaves commands_ empty, so each command is handed out once.
  taken.swap(commands_);
  return taken;
}

} // namespace velmora::desktop
