#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "platform/Log.h"

#include <string>

namespace velmora {

// Base of every manager: a single-instance component reached through the static `instance` accessor,
// which never returns nothing. The static state lives in the current world, so every world (and every
// test) starts with fresh managers.
//
// A manager that overrides OnCreated replaces the base registration (it is registered lazily by the
// accessor on first use); likewise an OnQuit override replaces the base quit step, which forgets the
// instance so that the next use searches the scene again.
template <class T> class MonoSingleton : public engine::Component {
public:
  static T& instance() {
    StaticState& s = State();
    if (!s.m_Instance) {
      engine::World& world = *engine::World::Current();
      s.m_Instance = world.FindObjectOfType<T>(true);
      if (!s.m_Instance) {
        const std::string name = engine::TypeNameOf<T>();
        world.Log().Warning("No instance of " + name + ", a temporary one is created.");
        s.isTemporaryInstance = true;
        s.m_Instance = &world.CreateObject("Temp Instance of " + name).AddComponent<T>();
      }
    }
    if (!s._isInitialized) {
      s._isInitialized = true;
      Initialize(*s.m_Instance);
    }
    return *s.m_Instance;
  }

  static bool isTemporaryInstance() { return State().isTemporaryInstance; }

  // The registered instance, else one found in the scene; never creates one (for observers such as
  // the scenario runner's snapshot).
  static T* FindInstance() {
    if (T* registered = State().m_Instance.Get())
      return registered;
    return engine::World::Current()->FindObjectOfType<T>(true);
  }

protected:
  // One-time initialisation hook, called exactly once per world.
  virtual void Init() {}

  void OnCreated() override { Register(); }
  void OnQuit() override { State().m_Instance.Reset(); }

  // The base registration: the first instance registers; a second one destroys itself at once.
  void Register() {
    StaticState& s = State();
    T* self = static_cast<T*>(this);
    if (!s.m_Instance) {
      s.m_Instance = self;
    } else if (s.m_Instance.Get() != self) {
      GetWorld().Log().Error("Another instance of " + engine::TypeNameOf<T>() +
                             " is already exist! Destroying self...");
      GetWorld().DestroyImmediate(Object());
      return;
    }
    if (!s._isInitialized) {
      s._isInitialized = true;
      Initialize(*s.m_Instance);
    }
  }

private:
  struct StaticState {
    engine::Ref<T> m_Instance;
    bool isTemporaryInstance = false;
    bool _isInitialized = false;
  };
  static StaticState& State() { return engine::World::Current()->State<StaticState>(); }
  static void Initialize(MonoSingleton& self) { self.Init(); }
};

} // namespace velmora
