#pragma once

// The world: one per run and one per test. It owns the scene objects, the frame loop and clock, the
// routine scheduler, the tweens, the input of the frame, the platform services and the per-world state
// of the single-instance managers. Nothing else is global.
//
// Frame order (World::Step), kept exactly:
//   (1)  advance the clock
//   (2)  the platform's input of the frame: input steps in registration order (touches, focus changes,
//        the AR provider's update, after which the AR components raise their change notifications)
//   (3)  platform completions: posted since the last frame, or due now in virtual time (MainThreadQueue)
//   (4)  first-frame steps of components created since (and now active and enabled)
//   (5)  every-frame steps, in creation order
//   (6)  routines waiting on time, frames or conditions
//   (7)  tweens
//   (8)  routines waiting for the end of the frame
//   (9)  deferred destruction
//   (10) drawing, when a frame listener is attached and a picture is wanted
//
// Lifetime: World::Destroy marks an object (and its subtree) or a component; the destruction takes
// effect in step (9), and until then every lookup still finds it. DestroyImmediate ends it at once (for
// duplicates found at creation); its memory is freed in step (9) as well, so no caller's pointer dangles
// inside the frame. A Ref<T> tells whether its target is gone.

#include "engine/FrameClock.h"
#include "engine/MainThreadQueue.h"
#include "engine/RoutineScheduler.h"
#include "engine/SceneObject.h"
#include "platform/Services.h"

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace velmora::platform {
class Log;
}

namespace velmora::engine {

class ComponentRegistry;
class Input;
class Template;
class TweenSystem;

struct WorldConfig {
  int fps = 60;
  DispatchTiming timing = {}; // wall time unless the runner asks for virtual time
};

class World {
public:
  explicit World(platform::Services services, WorldConfig config = {});
  World(const World&) = delete;
  World& operator=(const World&) = delete;
  ~World();

  // The world whose managers the static accessors read. The newest world becomes current; destroying
  // the current world clears it.
  static World* Current();
  void MakeCurrent();

  // --- scene objects
  SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
  void Destroy(SceneObject& object);
  void Destroy(Component& component);
  void DestroyImmediate(SceneObject& object);
  // Active objects only unless includeInactive; objects awaiting destruction are still found.
  SceneObject* FindByName(std::string_view name, bool includeInactive = false) const;
  SceneObject* FindWithTag(std::string_view tag) const;
  std::vector<SceneObject*> FindAllWithTag(std::string_view tag) const;
  template <class T> T* FindObjectOfType(bool includeInactive = false) const {
    for (const auto& object : objects_)
      if (Visible(*object, includeInactive))
        if (T* c = object->GetComponent<T>())
          return c;
    return nullptr;
  }
  // In creation order. The scene changes far less often than it is searched (managers look for their
  // peers every frame), so each answer is kept until an object or component comes or goes or an object's
  // activity changes.
  template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<void*>& kept = typeSearches_[{std::type_index(typeid(T)), includeInactive}];
    if (kept.empty()) {
      std::vector<T*> found;
      for (const auto& object : objects_)
        if (Visible(*object, includeInactive))
          for (T* c : object->GetComponents<T>())
            found.push_back(c);
      kept.assign(1, nullptr); // the marker of a search made: an answer may be empty
      kept.insert(kept.end(), found.begin(), found.end());
      return found;
    }
    std::vector<T*> found;
    found.reserve(kept.size() - 1);
    for (auto it = kept.begin() + 1; it != kept.end(); ++it)
      found.push_back(static_cast<T*>(*it));
    return found;
  }
  // Live objects in creation order.
  std::vector<SceneObject*> Objects() const;
  std::vector<SceneObject*> RootObjects() const;

  // Instantiates a template's whole object tree under parent (or at the root).
  SceneObject* Instantiate(const Template& source, SceneObject* parent = nullptr);
  ComponentRegistry& Components() { return *registry_; }
  // For template instantiation: attach without running creation steps, then announce the whole tree.
  void AttachQuietly(SceneObject& object, std::unique_ptr<Component> component) {
    object.Attach(std::move(component), false);
  }
  void AnnounceCreation(SceneObject& root) { root.AnnounceCreation(); }

  // --- frames
  void Step();
  void StepFrames(int count);
  const FrameClock& Clock() const { return clock_; }
  double Time() const { return clock_.Time(); }
  float DeltaTime() const { return clock_.DeltaTime(); }
  std::int64_t Frame() const { return clock_.Frame(); }

  // An input step runs in step (2) of every frame, in registration order.
  void AddInputStep(std::function<void()> step) { inputSteps_.push_back(std::move(step)); }
  // Step (10): called after the frame when a picture is wanted (RequestDraw) or always when continuous.
  void SetFrameListener(std::function<void()> listener, bool continuous = false);
  void RequestDraw() { drawRequested_ = true; }

  // --- application notifications
  void NotifyFocus(bool hasFocus);
  void Quit();
  bool HasQuit() const { return quit_; }
  bool HasFocus() const { return hasFocus_; }

  // --- subsystems and services
  platform::Services& Services() { return services_; }
  platform::Log& Log() const;
  MainThreadQueue& Dispatcher() { return dispatcher_; }
  RoutineScheduler& Routines() { return routines_; }
  TweenSystem& Tweens() { return *tweens_; }
  Input& GetInput() { return *input_; }

  // Bumped by every change of a local pose or of a parent, so caches of world poses (the colliders')
  // know when to rebuild.
  std::uint64_t PoseGeneration() const { return poseGeneration_; }
  void NotePoseChanged() { ++poseGeneration_; }

  // Per-world state keyed by type (the single-instance managers keep their static state here).
  template <class T> T& State() {
    auto& slot = state_[std::type_index(typeid(T))];
    if (!slot.has_value())
      slot = std::make_shared<T>();
    return *std::any_cast<std::shared_ptr<T>&>(slot);
  }

private:
  friend class SceneObject;

  // Forgets the kept searches: called wherever an object or component comes or goes or activity changes.
  void SceneChanged() { typeSearches_.clear(); }
  static bool Visible(const SceneObject& object, bool includeInactive) {
    return object.IsAlive() && (includeInactive || object.ActiveInHierarchy());
  }
  void Register(Component& component);
  void ReadDeviceInput();
  void RunFirstFrames();
  void RunFrameSteps();
  void RunDeferredDestruction();
  void MarkForDestruction(SceneObject& object);
  void EndComponent(Component& component);
  void EndObject(SceneObject& object);
  void Detach(SceneObject& object);

  platform::Services services_;
  FrameClock clock_;
  MainThreadQueue dispatcher_{clock_};
  RoutineScheduler routines_{*this};
  std::unique_ptr<TweenSystem> tweens_;
  std::unique_ptr<Input> input_;
  std::unique_ptr<ComponentRegistry> registry_;

  std::uint64_t nextId_ = 1;
  std::uint64_t poseGeneration_ = 0;
  std::vector<std::unique_ptr<SceneObject>> objects_; // creation order, including dead ones until (9)
  // FindObjectsOfType's answers by type and inactive flag, led by a null marker; see SceneChanged.
  mutable std::map<std::pair<std::type_index, bool>, std::vector<void*>> typeSearches_;
  std::vector<Component*> components_; // creation order
  std::vector<Component*> unstarted_;
  std::vector<SceneObject*> destroyQueue_;
  std::vector<Component*> componentDestroyQueue_;
  bool sweepNeeded_ = false;

  std::vector<std::function<void()>> inputSteps_;
  std::function<void()> frameListener_;
  bool continuousDraw_ = false;
  bool drawRequested_ = false;
  bool hasFocus_ = true;
  bool quit_ = false;
  std::unordered_map<std::type_index, std::any> state_;
};

} // namespace velmora::engine
