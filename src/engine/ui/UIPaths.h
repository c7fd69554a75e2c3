#pragma once

#include <string_view>

namespace velmora::engine {
class SceneObject;
}

namespace velmora::engine::ui {

// Resolves a reference written in a UI template, relative to the object that holds the component:
// "" or "." is the object itself, "a/b" a path of child names, and a plain name that is no direct child
// the first descendant of that name. Returns nullptr when nothing matches.
SceneObject* ResolvePath(SceneObject& from, std::string_view path);

} // namespace velmora::engine::ui
