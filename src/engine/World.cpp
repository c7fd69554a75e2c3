/*
 * Runs one scene: it registers objects and components, steps them frame by frame and takes them
 * down in two phases. Ending an object or component runs its callbacks and marks it dead; the
 * memory goes later, in the sweep of RunDeferredDestruction, so the raw pointers in the lists stay
 * readable for the rest of the frame. A component waits in unstarted_ for its first-frame step and
 * gets frame steps only after that. Callbacks may create or destroy more, which is why queues are
 * swapped out before they are walked and the component lists are walked by index.
 */
#include "engine/World.h"

#include "engine/ComponentRegistry.h"
#include "engine/Template.h"
#include "engine/TweenSystem.h"
#include "engine/input/Input.h"
#include "platform/AppLifecycle.h"
#include "platform/FocusSource.h"
#include "platform/Log.h"
#include "platform/Screen.h"
#include "platform/TouchSource.h"

#include <algorithm>

namespace velmora::engine {

namespace {
// Not owned. Destroying the current world leaves null here, not the world that was current before
// it.
World* currentWorld = nullptr;

// Used when a device offers no log: lines go nowhere rather than crash.
class NullLog final : public platform::Log {
public:
  void Write(platform::LogLevel, std::string_view) override {}
};
} // namespace

World::World(platform::Services services, WorldConfig config)
    : services_(std::move(services)), clock_(config.fps), tweens_(std::make_unique<TweenSystem>(*this)),
      input_(std::make_unique<Input>()), registry_(std::make_unique<ComponentRegistry>()) {
  // Log() dereferences this pointer without a check, so an empty slot is filled here.
  if (!services_.log)
    services_.log = std::make_unique<NullLog>();
  RegisterEngineComponents(*registry_);
  dispatcher_.SetTiming(config.timing);
  MakeCurrent();
}

World::~World() {
  // Components may reach the world while they go: end them before the services and subsystems.
  for (auto& object : objects_)
    if (object->IsAlive() && !object->Parent())
      EndObject(*object);
  // Freed explicitly, because the services go in the next statement, earlier than the members
  // would be destroyed, and component destructors run here.
  objects_.clear();
  // Adapters post completions to the dispatcher from their threads: stop them while it still exists.
  { platform::Services stopping = std::move(services_); }
  // Another world may have been made current since; it then stays current.
  if (currentWorld == this)
    currentWorld = nullptr;
}

World* World::Current() { return currentWorld; }
void World::MakeCurrent() { currentWorld = this; }

platform::Log& World::Log() const { return *services_.log; }

// --- objects

SceneObject& World::CreateObject(std::string name, SceneObject* parent) {
  // Objects and components draw from one counter, so an id is unique across both: an object may
  // get 1 and its first component 2.
  auto object = std::make_unique<SceneObject>(*this, nextId_++, std::move(name));
  // The reference outlives the move below: the vector takes over the pointer, and the object
  // itself stays where it is on the heap.
  SceneObject& ref = *object;
  objects_.push_back(std::move(object));
  SceneChanged();
  if (parent)
    ref.SetParent(parent, false);
  return ref;
}

// Enters the component in two lists: components_ keeps it until it is swept, unstarted_ until its
// first-frame step.
void World::Register(Component& component) {
  component.id_ = nextId_++;
  components_.push_back(&component);
  unstarted_.push_back(&component);
  SceneChanged();
}

// Marks the whole subtree but queues only its root, since EndObject reaches the children itself. A
// repeated call, or one for a descendant already marked, changes nothing.
void World::Destroy(SceneObject& object) {
  if (!object.IsAlive() || object.pendingDestroy_)
    return;
  MarkForDestruction(object);
  destroyQueue_.push_back(&object);
}

void World::MarkForDestruction(SceneObject& object) {
  object.pendingDestroy_ = true;
  // With the flag set, a later Destroy of one of these components is not queued separately.
  for (auto& c : object.components_)
    c->pendingDestroy_ = true;
  for (SceneObject* child : object.children_)
    MarkForDestruction(*child);
}

void World::Destroy(Component& component) {
  if (!component.IsAlive() || component.pendingDestroy_)
    return;
  component.pendingDestroy_ = true;
  componentDestroyQueue_.push_back(&component);
}

// Does not test pendingDestroy_, so an object already queued can still be ended now; its queue
// entry then stops at the dead_ check in EndObject.
void World::DestroyImmediate(SceneObject& object) {
  if (!object.IsAlive())
    return;
  MarkForDestruction(object);
  EndObject(object);
}

void World::EndComponent(Component& c) {
  if (c.dead_)
    return;
  // Only a component that was active and enabled hears OnDisabled, and it does so before
  // OnDestroyed.
  if (c.wasActiveAndEnabled_) {
    c.wasActiveAndEnabled_ = false;
    c.OnDisabled();
  }
  c.OnDestroyed();
  // Comes after the callbacks, so routines they started for this component are stopped too.
  routines_.StopAll(c);
  c.dead_ = true;
  c.life_.reset();
  sweepNeeded_ = true;
  SceneChanged();
}

// Ends the subtree children first, then detaches it from its parent.
void World::EndObject(SceneObject& object) {
  if (object.dead_)
    return;
  // A copy, because each child's Detach erases it from children_: with children A and B, ending A
  // would move B to index 0 and a direct walk would miss it.
  const auto children = object.children_;
  for (SceneObject* child : children)
    EndObject(*child);
  // The size is read again on each pass, so a component added by a callback is ended as well.
  for (std::size_t i = 0; i < object.components_.size(); ++i)
    EndComponent(*object.components_[i]);
  tweens_->KillByOwner(&object);
  object.dead_ = true;
  object.life_.reset();
  Detach(object);
  sweepNeeded_ = true;
  SceneChanged();
}

void World::Detach(SceneObject& object) {
  if (object.parent_)
    std::erase(object.parent_->children_, &object);
  object.parent_ = nullptr;
}

// When several objects share the name, the one created first wins.
SceneObject* World::FindByName(std::string_view name, bool includeInactive) const {
  for (const auto& object : objects_)
    if (Visible(*object, includeInactive) && object->Name() == name)
      return object.get();
  return nullptr;
}

SceneObject* World::FindWithTag(std::string_view tag) const {
  for (const auto& object : objects_)
    if (Visible(*object, false) && object->Tag() == tag)
      return object.get();
  return nullptr;
}

std::vector<SceneObject*> World::FindAllWithTag(std::string_view tag) const {
  std::vector<SceneObject*> found;
  for (const auto& object : objects_)
    if (Visible(*object, false) && object->Tag() == tag)
      found.push_back(object.get());
  return found;
}

// Dead objects stay in objects_ until the sweep, so the reserved size is an upper bound.
std::vector<SceneObject*> World::Objects() const {
  std::vector<SceneObject*> live;
  live.reserve(objects_.size());
  for (const auto& object : objects_)
    if (object->IsAlive())
      live.push_back(object.get());
  return live;
}

std::vector<SceneObject*> World::RootObjects() const {
  std::vector<SceneObject*> roots;
  for (const auto& object : objects_)
    if (object->IsAlive() && !object->Parent())
      roots.push_back(object.get());
  return roots;
}

SceneObject* World::Instantiate(const Template& source, SceneObject* parent) {
  return source.Instantiate(*this, parent);
}

// --- frames

void World::Step() {
  clock_.Advance();  // (1)
  ReadDeviceInput(); // (2)
  for (std::size_t i = 0; i < inputSteps_.size(); ++i) {
    inputSteps_[i]();
  }
  dispatcher_.RunPending();                                    // (3)
  RunFirstFrames();                                            // (4)
  RunFrameSteps();                                             // (5)
  routines_.StepWaits();                                       // (6)
  tweens_->Step(clock_.DeltaTime());                           // (7)
  routines_.StepEndOfFrame();                                  // (8)
  RunDeferredDestruction();                                    // (9)
  // Without a listener a draw request stays set until one is attached.
  if (frameListener_ && (continuousDraw_ || drawRequested_)) { // (10)
    // Cleared before the call, so a RequestDraw made by the listener counts for the next frame.
    drawRequested_ = false;
    frameListener_();
  }
}

// The device's touches, focus change and quit request of this frame.
void World::ReadDeviceInput() {
  if (services_.screen)
    input_->SetScreenSize(
        {static_cast<float>(services_.screen->Width()), static_cast<float>(services_.screen->Height())});
  if (services_.touches)
    input_->SetFrameTouches(services_.touches->ReadFrame());
  // Tests whether there is a reading, not its value: a reported loss of focus is passed on too.
  if (services_.focus)
    if (const auto focus = services_.focus->ReadFrame())
      NotifyFocus(*focus);
  if (services_.lifecycle && services_.lifecycle->QuitRequested())
    Quit();
}

void World::StepFrames(int count) {
  for (int i = 0; i < count; ++i)
    Step();
}

void World::SetFrameListener(std::function<void()> listener, bool continuous) {
  frameListener_ = std::move(listener);
  continuousDraw_ = continuous;
}

void World::RunFirstFrames() {
  // Components created during this step start next frame.
  std::vector<Component*> batch;
  batch.swap(unstarted_);
  for (Component* c : batch) {
    // Ended by an earlier callback, perhaps, but its memory lasts until the sweep, so the flag can
    // still be read.
    if (c->dead_)
      continue;
    if (!c->IsActiveAndEnabled()) {
      unstarted_.push_back(c); // starts once it is active and enabled
      continue;
    }
    // Once set, the first OnFrame follows in step (5) of the same frame if the component is still
    // active.
    c->started_ = true;
    c->OnFirstFrame();
  }
}

void World::RunFrameSteps() {
  // Index loop: components added during the step are appended and are not started yet.
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i];
    // Tested right before the call, so a component ended or disabled by an earlier one in this
    // loop is skipped.
    if (c->started_ && !c->dead_ && c->IsActiveAndEnabled())
      c->OnFrame();
  }
}

void World::RunDeferredDestruction() {
  // Destruction callbacks may destroy more; keep going until the queues settle.
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    std::vector<Component*> components;
    // Callbacks then fill an empty queue while the batch is walked: if ending A destroys B, B is
    // ended in the next round of the same frame.
    components.swap(componentDestroyQueue_);
    for (Component* c : components)
      EndComponent(*c);
    std::vector<SceneObject*> objects;
    objects.swap(destroyQueue_);
    for (SceneObject* o : objects)
      EndObject(*o);
  }
  if (!sweepNeeded_)
    return;
  sweepNeeded_ = false;
  // The lists of raw pointers are purged before the owning ones, because the test reads dead_
  // through pointers that must still be valid.
  std::erase_if(components_, [](const Component* c) { return c->dead_; });
  std::erase_if(unstarted_, [](const Component* c) { return c->dead_; });
  for (auto& object : objects_) {
    // A dead object is erased whole below, together with its components.
    if (object->dead_)
      continue;
    std::erase_if(object->components_, [](const std::unique_ptr<Component>& c) { return c->dead_; });
  }
  std::erase_if(objects_, [](const std::unique_ptr<SceneObject>& o) { return o->dead_; });
}

// --- notifications

void World::NotifyFocus(bool hasFocus) {
  // Stored before the callbacks, so HasFocus already gives the new value inside them.
  hasFocus_ = hasFocus;
  for (std::size_t i = 0; i < components_.size(); ++i)
    if (!components_[i]->dead_)
      components_[i]->OnFocusChanged(hasFocus);
}

// Notifies once, however often a quit is requested. Step does not look at quit_, so whoever runs
// the frames has to ask HasQuit.
void World::Quit() {
  if (quit_)
    return;
  // Set before the callbacks, so an OnQuit that calls Quit again returns at once.
  quit_ = true;
  for (std::size_t i = 0; i < components_.size(); ++i)
    if (!components_[i]->dead_)
      components_[i]->OnQuit();
}

} // namespace velmora::engine
