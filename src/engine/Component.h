#pragma once

#include "engine/Routine.h"

#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>

namespace velmora::engine {

class SceneObject;
class Transform;
class World;

// Base of every behaviour attached to a scene object. The world drives the lifecycle, exactly:
//   OnCreated      right at instantiation (AddComponent or template instantiation)
//   OnEnabled      when the component becomes enabled while its object is active in the hierarchy
//   OnFirstFrame   once, at the start of the first frame after it was created and is active and enabled,
//                  before its first OnFrame
//   OnFrame        every frame while active and enabled, in creation order
//   OnDisabled     when it stops being active and enabled (also before OnDestroyed)
//   OnDestroyed    when the deferred destruction takes effect at the end of the frame
//   OnFocusChanged / OnQuit: application notifications, delivered to every live component
class Component {
public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component();

  SceneObject& Object() const { return *object_; }
  Transform& GetTransform() const;
  World& GetWorld() const;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const;
  // False once the destruction took effect; a component awaiting end-of-frame destruction is still alive.
  bool IsAlive() const { return !dead_; }
  bool IsPendingDestroy() const { return pendingDestroy_; }
  std::uint64_t Id() const { return id_; }
  std::weak_ptr<const void> LifeToken() const { return life_; }

  // Starts a routine owned by this component; it runs at once up to its first wait.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

  // The class name, for log lines.
  std::string TypeName() const;

protected:
  virtual void OnCreated() {}
  virtual void OnEnabled() {}
  virtual void OnFirstFrame() {}
  virtual void OnFrame() {}
  virtual void OnDisabled() {}
  virtual void OnDestroyed() {}
  virtual void OnFocusChanged(bool /*hasFocus*/) {}
  virtual void OnQuit() {}

private:
  friend class SceneObject;
  friend class World;

  SceneObject* object_ = nullptr;
  std::uint64_t id_ = 0;
  bool enabled_ = true;
  bool started_ = false;
  bool wasActiveAndEnabled_ = false; // last state announced through OnEnabled / OnDisabled
  bool pendingDestroy_ = false;
  bool dead_ = false;
  std::shared_ptr<const void> life_ = std::make_shared<int>(0);
};

// The demangled name of a type, for log lines ("velmora::ViewManager").
std::string DemangledName(const char* mangled);
template <class T> std::string TypeNameOf() { return DemangledName(typeid(T).name()); }

} // namespace velmora::engine
