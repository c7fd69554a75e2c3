/*
 * Reads a finger filter from content and applies it to each frame's touches. A finger is judged
 * once, in its Began frame, and the verdict is remembered by finger id, so one that began over the
 * interface stays excluded after sliding off it.
 */
#include "ar/FingerFilter.h"

#include "ar/TouchZones.h"
#include "engine/World.h"
#include "engine/input/GestureMath.h"
#include "engine/input/Input.h"
#include "util/JsonVectors.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace velmora {

FingerFilter FingerFilter::FromJson(const nlohmann::json& properties) {
  FingerFilter result;
  if (!properties.is_object())
    return result;
  const std::string name = properties.value("filter", std::string("AllTouches"));
  if (name != "AllTouches")
    throw std::invalid_argument("unknown finger filter \"" + name + "\"");
  result.requiredFingerCount = util::JsonInt(properties, "requiredFingerCount", 0);
  result.ignoreStartedOverGui = util::JsonBool(properties, "ignoreStartedOverGui", true);
  return result;
}

std::vector<engine::Touch> FingerFilter::GetFingers(engine::World& world) {
  const std::vector<engine::Touch> touches = engine::gesture::GestureTouches(world.GetInput().Touches());
  std::set<int> stillDown;
  std::vector<engine::Touch> fingers;
  for (const engine::Touch& touch : touches) {
    if (touch.phase == engine::TouchPhase::Began) {
      // A reused id must not inherit the mark of an earlier finger.
      startedOverGui_.erase(touch.fingerId);
      if (ignoreStartedOverGui && IsPointerOverUIObject(world, touch.position))
        startedOverGui_.insert(touch.fingerId);
    }
    if (startedOverGui_.count(touch.fingerId) > 0) {
      stillDown.insert(touch.fingerId);
      continue;
    }
    fingers.push_back(touch);
  }
  // Keeping just the ids seen this frame forgets fingers that have lifted.
  startedOverGui_ = std::move(stillDown);
  // With 2 required, three fingers of which one began on a button still pass as two.
  if (requiredFingerCount > 0 && static_cast<int>(fingers.size()) != requiredFingerCount)
    fingers.clear();
  return fingers;
}

} // namespace velmora
