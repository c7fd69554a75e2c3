#pragma once

#include <nlohmann/json.hpp>

#include <glm/vec2.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::engine {
class SceneObject;
class World;
} // namespace velmora::engine

namespace velmora::runner {

struct LiveView {
  std::string name; // the view's property name in the registry (HomeView, BrowseOuter ...)
  engine::SceneObject* root = nullptr;
};

// Every live view, in creation order.
std::vector<LiveView> LiveViews(engine::World& world);
// The live view of that name, or the main scene's UI for "Scene"; nullptr when none.
engine::SceneObject* FindView(engine::World& world, std::string_view name);
// The main scene's own UI root (the hidden debug button's canvas), or nullptr.
engine::SceneObject* SceneUIRoot(engine::World& world);

// An element of a view by name, by path of names from a unique ancestor ("outer/inner") or by
// "name[i]" (the i-th of that name in tree order). For the quick-add view a monument name also names
// the first live button showing that monument.
engine::SceneObject* FindElement(engine::SceneObject& view, std::string_view address);

// Where a tap on the element lands: the centre of its screen rectangle. Fails (nullopt and a reason)
// when the element is not active in the hierarchy or its centre is off the screen.
std::optional<glm::vec2> TapPoint(const engine::SceneObject& element, glm::vec2 screenSize, std::string& why);

// Element name -> {"active", "text", "interactable"} for every named UI element of a view.
nlohmann::json DescribeElements(engine::SceneObject* view);

} // namespace velmora::runner
