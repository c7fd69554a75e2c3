#pragma once

#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/World.h"

#include <mutex>

namespace velmora {

// A lazily created single instance living under the scene object "SingletonContainer". Creation is
// guarded by a per-type lock, released on every path.
template <class T> class SingletonObject : public engine::Component {
public:
  static T& instance() {
    StaticState& s = State();
    std::lock_guard lock(s.threadLock);
    CreateIfNeeded(s);
    return *s._instance;
  }

  static void EnsureExists() {
    StaticState& s = State();
    std::lock_guard lock(s.threadLock);
    CreateIfNeeded(s);
  }

private:
  struct StaticState {
    std::mutex threadLock;
    engine::Ref<T> _instance;
  };
  static StaticState& State() { return engine::World::Current()->State<StaticState>(); }

  static void CreateIfNeeded(StaticState& s) {
    if (s._instance)
      return;
    engine::World& world = *engine::World::Current();
    engine::SceneObject* container = world.FindByName("SingletonContainer", true);
    if (!container)
      container = &world.CreateObject("SingletonContainer");
    engine::SceneObject& holder = world.CreateObject(engine::TypeNameOf<T>(), container);
    s._instance = &holder.AddComponent<T>();
  }
};

} // namespace velmora
