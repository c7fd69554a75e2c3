#pragma once

#include "engine/Component.h"
#include "engine/Transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace velmora::engine {

class World;

// A named node of the scene: tag, active flag, parent and children, a transform and components.
// Objects are created and owned by the world (World::CreateObject); children are destroyed with their
// parent. Destroying takes effect at the end of the frame; until then every lookup still finds the object.
class SceneObject {
public:
  SceneObject(World& world, std::uint64_t id, std::string name);
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;
  ~SceneObject();

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  std::uint64_t Id() const { return id_; }
  World& GetWorld() const { return world_; }

  bool ActiveSelf() const { return activeSelf_; }
  // Asked by every component every frame: kept up to date by SetActive, SetParent and destruction.
  bool ActiveInHierarchy() const { return activeInHierarchy_ && !dead_; }
  void SetActive(bool active);

  SceneObject* Parent() const { return parent_; }
  // Re-parents; by default the world pose is kept (local values recomputed).
  void SetParent(SceneObject* parent, bool keepWorldPose = true);
  const std::vector<SceneObject*>& Children() const { return children_; }
  // Moves the object to the end of its parent's children: drawn above its siblings, hit before them.
  void SetAsLastSibling();
  // A direct child by name, or a path of names "a/b/c" through direct children.
  SceneObject* FindChild(std::string_view path) const;
  // The first descendant (depth first, tree order) with that name, inactive ones included.
  SceneObject* FindDescendant(std::string_view name) const;

  Transform& GetTransform() { return transform_; }
  const Transform& GetTransform() const { return transform_; }

  template <class T, class... Args> T& AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    Attach(std::move(component));
    return ref;
  }
  // Adopts an already constructed component.
  Component& AddComponent(std::unique_ptr<Component> component);

  template <class T> T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* typed = Live<T>(c.get()))
        return typed;
    return nullptr;
  }
  template <class T> std::vector<T*> GetComponents() const {
    std::vector<T*> found;
    for (const auto& c : components_)
      if (auto* typed = Live<T>(c.get()))
        found.push_back(typed);
    return found;
  }
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
    T* found = nullptr;
    VisitTree(includeInactive, [&](const SceneObject& o) {
      found = o.GetComponent<T>();
      return found == nullptr;
    });
    return found;
  }
  template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> found;
    VisitTree(includeInactive, [&](const SceneObject& o) {
      for (T* c : o.GetComponents<T>())
        found.push_back(c);
      return true;
    });
    return found;
  }
  template <class T> T* GetComponentInParent() const {
    for (const SceneObject* o = this; o; o = o->parent_)
      if (T* c = o->GetComponent<T>())
        return c;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  bool IsAlive() const { return !dead_; }
  bool IsPendingDestroy() const { return pendingDestroy_; }
  std::weak_ptr<const void> LifeToken() const { return life_; }

private:
  friend class World;

  template <class T> static T* Live(Component* c) {
    if (!c || !c->IsAlive())
      return nullptr;
    if constexpr (std::is_same_v<T, Component>)
      return c;
    else
      return dynamic_cast<T*>(c);
  }
  // Visits this object and its descendants in tree order while visit returns true. Inactive subtrees are
  // skipped unless includeInactive.
  template <class F> bool VisitTree(bool includeInactive, F&& visit) const {
    if (dead_ || (!includeInactive && !ActiveInHierarchy()))
      return true;
    if (!visit(*this))
      return false;
    for (const SceneObject* child : children_)
      if (!child->VisitTree(includeInactive, visit))
        return false;
    return true;
  }
  // Template instantiation attaches the whole tree first and then announces every creation, so a
  // component's creation step already finds its children and their components.
  void Attach(std::unique_ptr<Component> component, bool announce = true);
  void AnnounceCreation();
  void Announce(Component& component);
  void RefreshActiveState();
  void UpdateActiveInHierarchy();

  World& world_;
  std::uint64_t id_;
  std::string name_;
  std::string tag_ = "Untagged";
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true; // activeSelf_ of this object and of every ancestor
  bool pendingDestroy_ = false;
  bool dead_ = false;
  SceneObject* parent_ = nullptr;
  std::vector<SceneObject*> children_;
  Transform transform_{*this};
  std::vector<std::unique_ptr<Component>> components_;
  std::shared_ptr<const void> life_ = std::make_shared<int>(0);
};

} // namespace velmora::engine
