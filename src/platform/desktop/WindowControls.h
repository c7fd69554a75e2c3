#pragma once

#include "platform/ARPose.h"
#include "platform/Touch.h"

#include <glm/vec2.hpp>

#include <deque>
#include <functional>
#include <set>
#include <string>
#include <vector>

union SDL_Event;

namespace velmora::desktop {

// Device actions asked for from the keyboard.
enum class WindowCommand {
  LoseFocus,
  RegainFocus,
  GrantPermission, // answers the permission dialog that is up
  DenyPermission,
  AskAgainPermission,         // refused, ask again later
  ToggleCameraPermission,     // as on the system settings page
  ToggleMicrophonePermission, // as on the system settings page
  Screenshot,
};

// The window's mouse and keyboard as the phone's finger, movement and device events:
// - left button: one finger; with Ctrl held, two fingers around the press point (drag up and down to
//   pinch, left and right to twist); the wheel pinches, with Shift it twists;
// - W/S forward and back, A/D left and right, R/F up and down, arrow keys turn and tilt the phone;
// - the keys of HelpLines() for focus, permission dialogs and the system settings page.
class WindowControls {
public:
  using ToDevice = std::function<glm::vec2(glm::ivec2 windowPoint)>;
  explicit WindowControls(ToDevice toDevice) : toDevice_(std::move(toDevice)) {}

  void Handle(const SDL_Event& event);
  // The touches of the next frame: one queued gesture frame, or the finger's move, or nothing. Deltas
  // are zero: the device works them out.
  std::vector<platform::Touch> NextTouchFrame();
  // The phone after `seconds` of the movement keys held now.
  platform::Pose MovePhone(const platform::Pose& pose, float seconds) const;
  std::vector<WindowCommand> TakeCommands();

  bool HelpVisible() const { return help_; }
  bool QuitRequested() const { return quit_; }
  static std::vector<std::string> HelpLines();

private:
  void Press(glm::vec2 device, bool twoFingers);
  void Drag(glm::vec2 device);
  void Release();
  void Wheel(float steps, bool twist, glm::vec2 device);
  std::vector<platform::Touch> Fingers(platform::TouchPhase phase) const;

  ToDevice toDevice_;
  std::deque<std::vector<platform::Touch>> queued_;
  std::set<int> keys_; // SDL key codes held
  std::vector<WindowCommand> commands_;
  bool down_ = false;
  bool twoFingers_ = false;
  bool moved_ = false;
  glm::vec2 press_{0.0f};
  glm::vec2 pointer_{0.0f};
  glm::vec2 lastPointer_{0.0f};
  bool help_ = false;
  bool quit_ = false;
};

} // namespace velmora::desktop
