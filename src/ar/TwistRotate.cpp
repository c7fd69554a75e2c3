/*
 * Turns a two-finger gesture into a rotation of the object, frame by frame. The filter picks the
 * fingers, the gesture tracks them, and the scaled angle goes to the transform, while
 * IsBeingEdited tells others whether this frame twisted.
 */
#include "ar/TwistRotate.h"

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "util/JsonVectors.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace velmora {

std::unique_ptr<TwistRotate> TwistRotate::FromJson(const nlohmann::json& properties,
                                                   const engine::TemplateContext&) {
  auto twist = std::make_unique<TwistRotate>();
  if (const auto it = properties.find("fingerFilter"); it != properties.end())
    twist->fingerFilter = FingerFilter::FromJson(*it);
  twist->axis = util::JsonVec3(properties, "axis", twist->axis);
  const std::string space = properties.value("space", std::string("Self"));
  // A misspelt space throws instead of quietly falling back to Self.
  if (space == "World")
    twist->space = Space::World;
  else if (space != "Self")
    throw std::invalid_argument("unknown space \"" + space + "\"");
  twist->sensitivity = util::JsonFloat(properties, "sensitivity", 1.0f);
  return twist;
}

// Clears the flag and the gesture, so nothing from before the pause carries into the next
// enabling.
void TwistRotate::OnDisabled() {
  IsBeingEdited = false;
  gesture_.Reset();
}

void TwistRotate::OnFrame() {
  IsBeingEdited = false;
  const std::vector<engine::Touch> fingers = fingerFilter.GetFingers(GetWorld());
  // Fed before the count check, so the gesture also sees frames in which a finger is added or
  // lifted.
  gesture_.Update(fingers);
  if (fingers.size() != 2)
    return;
  // A 10 degree turn at sensitivity 0.5 rotates by 5. The value stays as it was in frames without
  // a twist, so read it together with IsBeingEdited.
  twistRotateDelta = gesture_.FrameDegrees() * sensitivity;
  GetTransform().Rotate(axis, twistRotateDelta, space == Space::World);
  IsBeingEdited = true;
}

} // namespace velmora
