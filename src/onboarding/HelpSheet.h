#pragma once

#include "engine/Ref.h"
#include "engine/Tween.h"

#include <functional>

namespace velmora::engine {
class SceneObject;
class World;
} // namespace velmora::engine

namespace velmora {

// The slide of a help sheet: the sheet (`mainCanvas`) moves vertically inside the full-screen frame
// (`Canvas`), whose height is the distance it travels to leave the screen.
class HelpSheet {
public:
  static constexpr float kUpPosition = -250.0f;
  static constexpr float kUpSeconds = 0.2f;
  static constexpr float kDownSeconds = 0.5f;

  void Bind(engine::SceneObject* sheet, engine::SceneObject* frame);
  // The sheet's height in the frame now.
  float Position() const;
  // Puts the sheet below the screen at once.
  void PlaceBelowScreen();
  // Slides to `y` (ease-in-out sine); `arrived` runs at the end. The newest slide wins.
  void SlideTo(engine::World& world, float y, float seconds, std::function<void()> arrived);
  float BelowScreen() const;

  // What every help sheet does on its first frame: the settings sheet goes down, and the sheet's hit box
  // waits for the slide up.
  static void FirstFrame(engine::SceneObject* hitbox);
  // What every help sheet does as it starts to slide up: the utilities bar goes away.
  static void StartSlideUp();

private:
  engine::Ref<engine::SceneObject> sheet_;
  engine::Ref<engine::SceneObject> frame_;
};

} // namespace velmora
