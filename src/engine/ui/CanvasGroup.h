#pragma once

#include "engine/Component.h"

namespace velmora::engine {

class SceneObject;

// Settings shared by an element and everything under it. Nested groups multiply their alpha and combine
// their flags (any group that forbids, forbids), up to a group that ignores the groups above it.
// Disabled groups and groups on inactive objects count for nothing.
class CanvasGroup : public Component {
public:
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true; // false: the elements under it are invisible to pointer raycasts
  bool ignoreParentGroups = false;

  static float EffectiveAlpha(const SceneObject& object);
  static bool AllowsInteraction(const SceneObject& object);
  static bool AllowsRaycasts(const SceneObject& object);
};

} // namespace velmora::engine
