#pragma once

#include <glm/vec2.hpp>

#include <vector>

namespace velmora::engine {

class Graphic;
class SceneObject;
class World;

struct UIHit {
  SceneObject* object = nullptr; // the element hit
  Graphic* graphic = nullptr;    // its raycast-target graphic
  int sortOrder = 0;             // of its root canvas
};

// The pointer raycast of the UI. An element is hit at a screen point when it is active in the hierarchy,
// has an enabled graphic that is a raycast target and whose rectangle holds the point, lies inside every
// enclosing Mask, and no canvas group on it or above has blocksRaycasts false.
class UIRaycaster {
public:
  // Every hit element, top first: higher canvas sort order first; within a canvas, later in tree order
  // (later siblings, deeper children) first.
  static std::vector<UIHit> Raycast(World& world, glm::vec2 screenPoint);
  // True when a touch at that point lands on the UI (and so must not reach the AR scene).
  static bool IsPointerOverUI(World& world, glm::vec2 screenPoint);
};

} // namespace velmora::engine
