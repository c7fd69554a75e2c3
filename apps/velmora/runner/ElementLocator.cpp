/*
 * Turns the names used for views and elements into live scene objects and screen points. LiveViews
 * gathers the view roots, FindView picks one, FindElement descends from it segment by segment, and
 * TapPoint converts the result to pixels. DescribeElements reads the same tree for output.
 * Returned objects stay owned by the scene, and nullptr means nothing was found.
 */
#include "ElementLocator.h"

#include "ar/cloudanchor/PersistentCloudAnchorsController.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "startup/SceneUI.h"
#include "ui/ViewController.h"
#include "ui/ViewManager.h"

#include <charconv>

namespace velmora::runner {

namespace {

// Visits the subtree in tree order (the root included), inactive objects too.
template <class F> void Walk(engine::SceneObject& object, F&& visit) {
  visit(object);
  for (engine::SceneObject* child : object.Children())
    Walk(*child, visit);
}

// The index counts from 0, and seen grows only on a name match because it is tested last. For
// objects A, B, A and index 1, the first A compares 0, B is passed over and the second A compares
// 1 and is taken. The root itself can match.
engine::SceneObject* NthNamed(engine::SceneObject& root, std::string_view name, std::size_t index) {
  engine::SceneObject* found = nullptr;
  std::size_t seen = 0;
  Walk(root, [&](engine::SceneObject& object) {
    if (!found && object.Name() == name && seen++ == index)
      found = &object;
  });
  return found;
}

// "name" or "name[i]".
engine::SceneObject* FindSegment(engine::SceneObject& root, std::string_view segment) {
  std::size_t index = 0;
  // For "row[2]" the bracket is at 3 and the length is 6, so one digit is cut out and the name
  // becomes "row". Without a closing bracket at the end the whole segment is the name.
  if (const auto open = segment.find('['); open != std::string_view::npos && segment.back() == ']') {
    const std::string_view digits = segment.substr(open + 1, segment.size() - open - 2);
    // Empty brackets, a leading non-digit or a number too large for the index find nothing.
    if (std::from_chars(digits.data(), digits.data() + digits.size(), index).ec != std::errc())
      return nullptr;
    segment = segment.substr(0, open);
  }
  return NthNamed(root, segment, index);
}

} // namespace

std::vector<LiveView> LiveViews(engine::World& world) {
  std::vector<LiveView> views;
  const ViewManager* manager = ViewManager::FindInstance();
  if (!manager)
    return views;
  for (ViewController* controller : manager->LiveViews())
    views.push_back({controller->Object().Name(), &controller->Object()});
  // The cloud-anchor set-up's screens live below their mode's root object, shown only in that mode.
  if (PersistentCloudAnchorsController* setUp = PersistentCloudAnchorsController::Find(world);
      setUp && setUp->Object().ActiveInHierarchy())
    views.push_back({setUp->Object().Name(), &setUp->Object()});
  return views;
}

// The qualifier is needed: an unqualified call would find this function again and recurse without
// end.
engine::SceneObject* SceneUIRoot(engine::World& world) { return velmora::SceneUIRoot(world); }

engine::SceneObject* FindView(engine::World& world, std::string_view name) {
  // "Scene" is reserved and is resolved before the live views are searched.
  if (name == "Scene")
    return SceneUIRoot(world);
  for (const LiveView& view : LiveViews(world))
    if (view.name == name)
      return view.root;
  return nullptr;
}

engine::SceneObject* FindElement(engine::SceneObject& view, std::string_view address) {
  engine::SceneObject* current = &view;
  // Each segment is searched in the whole subtree of the previous match, so "outer/inner" need not
  // name a direct child. A segment that is not found ends the loop with nullptr.
  while (!address.empty() && current) {
    const auto slash = address.find('/');
    const std::string_view segment = address.substr(0, slash);
    current = FindSegment(*current, segment);
    address = slash == std::string_view::npos ? std::string_view{} : address.substr(slash + 1);
  }
  // An empty address, or one that leads back to the view's own root, names no element.
  return current == &view ? nullptr : current;
}

std::optional<glm::vec2> TapPoint(const engine::SceneObject& element, glm::vec2 screenSize,
                                  std::string& why) {
  if (!element.ActiveInHierarchy()) {
    why = "element \"" + element.Name() + "\" is not active";
    return std::nullopt;
  }
  const auto* rect = element.GetComponent<engine::UIRect>();
  if (!rect) {
    why = "element \"" + element.Name() + "\" is not a UI element";
    return std::nullopt;
  }
  const glm::vec2 centre = rect->ScreenRect().Centre();
  if (centre.x < 0 || centre.y < 0 || centre.x > screenSize.x || centre.y > screenSize.y) {
    why = "element \"" + element.Name() + "\" has its centre off the screen";
    return std::nullopt;
  }
  return centre;
}

nlohmann::json DescribeElements(engine::SceneObject* view) {
  nlohmann::json elements = nlohmann::json::object();
  if (!view)
    return elements;
  Walk(*view, [&](engine::SceneObject& object) {
    // The first UI element of a name keeps the key; later ones are left out, though their children
    // are still visited.
    if (&object == view || !object.GetComponent<engine::UIRect>() || elements.contains(object.Name()))
      return;
    const auto* text = object.GetComponent<engine::Text>();
    const auto* control = object.GetComponent<engine::Selectable>();
    // Null marks a missing component, which keeps it apart from an empty text or a disabled
    // control.
    elements[object.Name()] = {
        {"active", object.ActiveInHierarchy()},
        {"text", text ? nlohmann::json(text->text) : nlohmann::json(nullptr)},
        {"interactable", control ? nlohmann::json(control->IsInteractable()) : nlohmann::json(nullptr)},
    };
  });
  return elements;
}

} // namespace velmora::runner
