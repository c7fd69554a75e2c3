/*
 * Combines the canvas groups that apply to an object. The three queries share ForEachGroup, which
 * climbs from the object through its parents, and differ only in what they gather and when they
 * stop.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/SceneObject.h"

#include <algorithm>

namespace velmora::engine {

namespace {
// Visits the effective groups from the object upwards until one ignores its parents; stops early when
// visit returns false.
template <class F> void ForEachGroup(const SceneObject& object, F&& visit) {
  for (const SceneObject* o = &object; o; o = o->Parent()) {
    bool stop = false;
    for (const CanvasGroup* group : o->GetComponents<CanvasGroup>()) {
      // A skipped group cannot end the climb either, even with ignoreParentGroups set.
      if (!group->IsActiveAndEnabled())
        continue;
      if (!visit(*group))
        return;
      // Only noted here, so the other groups on the same object still count before the climb ends.
      stop = stop || group->ignoreParentGroups;
    }
    if (stop)
      return;
  }
}
} // namespace

float CanvasGroup::EffectiveAlpha(const SceneObject& object) {
  float result = 1.0f;
  ForEachGroup(object, [&](const CanvasGroup& g) {
    // Clamped per group, so an alpha of 1.5 cannot make up for a parent's 0.5.
    result *= std::clamp(g.alpha, 0.0f, 1.0f);
    return true;
  });
  return result;
}

bool CanvasGroup::AllowsInteraction(const SceneObject& object) {
  bool allowed = true;
  // The lambda returns the value it assigns, so the first forbidding group ends the walk with
  // false.
  ForEachGroup(object, [&](const CanvasGroup& g) { return allowed = g.interactable; });
  return allowed;
}

bool CanvasGroup::AllowsRaycasts(const SceneObject& object) {
  bool allowed = true;
  ForEachGroup(object, [&](const CanvasGroup& g) { return allowed = g.blocksRaycasts; });
  return allowed;
}

} // namespace velmora::engine
