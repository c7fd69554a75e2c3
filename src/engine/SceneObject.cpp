/*
 * Keeps the object tree, its cached active state and the creation and enable callbacks of
 * components consistent. State changes go in two passes: UpdateActiveInHierarchy recomputes the
 * flags of the whole subtree, then RefreshActiveState compares each component with
 * wasActiveAndEnabled_ and calls back on a difference. New components go through Attach, which
 * links and registers them, and then Announce, either at once or later through AnnounceCreation
 * for a whole tree.
 */
#include "engine/SceneObject.h"

#include "engine/World.h"

#include <algorithm>

namespace velmora::engine {

SceneObject::SceneObject(World& world, std::uint64_t id, std::string name)
    : world_(world), id_(id), name_(std::move(name)) {}

SceneObject::~SceneObject() = default;

void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active || dead_)
    return;
  activeSelf_ = active;
  UpdateActiveInHierarchy();
  RefreshActiveState();
}

// The whole subtree first, so that callbacks of the announcements read the new state everywhere.
void SceneObject::UpdateActiveInHierarchy() {
  // Reads the parent's cached flag, so parents must be updated before their children, as the
  // recursion below does.
  activeInHierarchy_ = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
  world_.SceneChanged();
  for (SceneObject* child : children_)
    child->UpdateActiveInHierarchy();
}

// Announces OnEnabled / OnDisabled to every component of the subtree whose effective state changed.
void SceneObject::RefreshActiveState() {
  // Indexed because a callback may add components, which would invalidate iterators.
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component& c = *components_[i];
    if (c.dead_)
      continue;
    const bool now = c.IsActiveAndEnabled();
    if (now == c.wasActiveAndEnabled_)
      continue;
    // Stored before the callback, so a nested refresh from inside it does not announce the same
    // change twice.
    c.wasActiveAndEnabled_ = now;
    if (now)
      c.OnEnabled();
    else
      c.OnDisabled();
  }
  const auto children = children_; // a callback may re-parent
  for (SceneObject* child : children)
    child->RefreshActiveState();
}

void SceneObject::SetAsLastSibling() {
  if (!parent_)
    return;
  std::vector<SceneObject*>& siblings = parent_->children_;
  std::erase(siblings, this);
  siblings.push_back(this);
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorldPose) {
  if (parent == parent_ || parent == this)
    return;
  // Walks up from the new parent; meeting this object means the parent lies in its own subtree.
  for (const SceneObject* p = parent; p; p = p->parent_)
    if (p == this)
      return; // would make a cycle
  // The world pose has to be read before the links change, because it depends on the old parent.
  const glm::vec3 position = transform_.Position();
  const glm::quat rotation = transform_.Rotation();
  const glm::vec3 scale = transform_.LossyScale();
  if (parent_)
    std::erase(parent_->children_, this);
  parent_ = parent;
  if (parent_)
    parent_->children_.push_back(this);
  UpdateActiveInHierarchy();
  world_.NotePoseChanged();
  if (keepWorldPose) {
    transform_.SetPositionAndRotation(position, rotation);
    const glm::vec3 parentScale = parent_ ? parent_->transform_.LossyScale() : glm::vec3(1.0f);
    // A world scale of 2 under a parent scaled 4 gives a local scale of 0.5. The floor prevents
    // division by zero.
    transform_.SetLocalScale(scale / glm::max(parentScale, glm::vec3(1e-6f)));
  }
  // Runs last so that callbacks see the final parent and pose.
  RefreshActiveState();
}

// For "a/b" the first pass finds child "a" and leaves "b", and the second finds "b" under it. Only
// the first live match of each name is followed, without backtracking to a namesake. An empty path
// gives nullptr.
SceneObject* SceneObject::FindChild(std::string_view path) const {
  const SceneObject* current = this;
  while (!path.empty() && current) {
    const auto slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    const SceneObject* next = nullptr;
    for (const SceneObject* child : current->children_)
      if (!child->dead_ && child->name_ == name) {
        next = child;
        break;
      }
    current = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<SceneObject*>(current == this ? nullptr : current);
}

SceneObject* SceneObject::FindDescendant(std::string_view name) const {
  for (SceneObject* child : children_) {
    if (child->dead_)
      continue;
    if (child->name_ == name)
      return child;
    if (SceneObject* found = child->FindDescendant(name))
      return found;
  }
  return nullptr;
}

Component& SceneObject::AddComponent(std::unique_ptr<Component> component) {
  Component& ref = *component;
  Attach(std::move(component));
  return ref;
}

void SceneObject::Attach(std::unique_ptr<Component> component, bool announce) {
  Component& c = *component;
  c.object_ = this;
  components_.push_back(std::move(component));
  world_.Register(c);
  if (announce)
    Announce(c);
}

void SceneObject::Announce(Component& c) {
  if (c.dead_)
    return;
  c.OnCreated();
  // OnCreated may have destroyed, disabled or already enabled the component, so its state is
  // checked afresh to keep OnEnabled from running twice.
  if (!c.dead_ && c.IsActiveAndEnabled() && !c.wasActiveAndEnabled_) {
    c.wasActiveAndEnabled_ = true;
    c.OnEnabled();
  }
}

void SceneObject::AnnounceCreation() {
  for (std::size_t i = 0; i < components_.size(); ++i)
    Announce(*components_[i]);
  const auto children = children_;
  for (SceneObject* child : children)
    child->AnnounceCreation();
}

} // namespace velmora::engine
