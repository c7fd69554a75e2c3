#pragma once

#include "engine/ui/Rect2D.h"

#include <functional>
#include <optional>
#include <vector>

namespace velmora::engine {

class Canvas;
class SceneObject;
class World;

// One element met by the traversal, with what its ancestors impose on it.
struct UINode {
  SceneObject* object = nullptr;
  const Canvas* canvas = nullptr; // the root canvas it is drawn on
  std::optional<Rect2D> clip;     // screen rectangle of the enclosing masks (its own included)
  float alpha = 1.0f;             // product of the canvas groups' alpha
  bool raycastsBlocked = false;   // a canvas group on it or above has blocksRaycasts false
};

// Walks the UI in drawing order, bottom first: active root canvases by ascending sort order (equal
// orders in creation order), and within a canvas its active elements in tree order (a parent before its
// children, earlier siblings before later ones). Raycasts read the same order backwards.
class UITraversal {
public:
  static std::vector<Canvas*> RootCanvasesInDrawOrder(World& world);
  static void Visit(World& world, const std::function<void(const UINode&)>& visit);
};

} // namespace velmora::engine
