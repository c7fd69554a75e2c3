#pragma once

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UIRect.h"
#include "support/WorldFixture.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace velmora::testing {

// A world with a 1080 x 2400 screen and helpers to build UI trees and feed touches frame by frame.
// The component of that type on an object the test built: a missing object or component throws (the
// test fails with the message) instead of crashing.
template <class T> T& Get(const engine::SceneObject* object) {
  T* component = object ? object->GetComponent<T>() : nullptr;
  if (!component)
    throw std::runtime_error("missing component or object");
  return *component;
}
template <class T> T& Get(const engine::SceneObject& object) { return Get<T>(&object); }

class UIFixture : public WorldFixture {
protected:
  UIFixture() { world->GetInput().SetScreenSize({1080.0f, 2400.0f}); }

  // A root canvas at 1 pixel per unit (no scaler) unless a scaler is added.
  engine::SceneObject& MakeCanvas(const std::string& name, int sortOrder = 0) {
    engine::SceneObject& object = world->CreateObject(name);
    object.AddComponent<engine::Canvas>().sortOrder = sortOrder;
    return object;
  }

  // An element with a fixed-size rectangle whose centre sits at `centre` of a parent anchored at its
  // bottom-left corner (so with a parent filling the screen, centre is in screen pixels).
  engine::SceneObject& MakeElement(const std::string& name, engine::SceneObject& parent, glm::vec2 centre,
                                   glm::vec2 size) {
    engine::SceneObject& object = world->CreateObject(name, &parent);
    auto& rect = object.AddComponent<engine::UIRect>();
    rect.anchorMin = rect.anchorMax = glm::vec2(0.0f);
    rect.anchoredPosition = centre;
    rect.sizeDelta = size;
    return object;
  }

  engine::SceneObject& MakeImage(const std::string& name, engine::SceneObject& parent, glm::vec2 centre,
                                 glm::vec2 size) {
    engine::SceneObject& object = MakeElement(name, parent, centre, size);
    object.AddComponent<engine::Image>();
    return object;
  }

  engine::UIEventSystem& MakeEventSystem() {
    return world->CreateObject("EventSystem").AddComponent<engine::UIEventSystem>();
  }

  void Frame(std::vector<engine::Touch> touches) {
    world->GetInput().SetFrameTouches(std::move(touches));
    world->Step();
  }
  static engine::Touch At(glm::vec2 position, engine::TouchPhase phase, glm::vec2 delta = glm::vec2(0.0f),
                          int finger = 0) {
    return engine::Touch{finger, position, delta, phase};
  }
  // Down in one frame, up in the next, then a frame without touches.
  void Tap(glm::vec2 point) {
    Frame({At(point, engine::TouchPhase::Began)});
    Frame({At(point, engine::TouchPhase::Ended)});
    Frame({});
  }
};

} // namespace velmora::testing
