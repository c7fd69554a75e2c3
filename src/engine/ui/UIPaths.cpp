/*
 * Looks up template references, trying the direct child path before a search of all descendants,
 * so a child wins over a deeper namesake.
 */
#include "engine/ui/UIPaths.h"

#include "engine/SceneObject.h"

namespace velmora::engine::ui {

SceneObject* ResolvePath(SceneObject& from, std::string_view path) {
  if (path.empty() || path == ".")
    return &from;
  if (SceneObject* child = from.FindChild(path))
    return child;
  if (path.find('/') == std::string_view::npos)
    return from.FindDescendant(path);
  return nullptr;
}

} // namespace velmora::engine::ui
