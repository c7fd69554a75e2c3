/*
 * Searches the object's children for a camera on creation, unless one is already assigned.
 */
#include "engine/ar/ARSessionOrigin.h"

#include "engine/SceneObject.h"
#include "engine/render/Camera.h"

namespace velmora::engine {

void ARSessionOrigin::OnCreated() {
  if (!camera)
    camera = Object().GetComponentInChildren<Camera>(true);
}

} // namespace velmora::engine
