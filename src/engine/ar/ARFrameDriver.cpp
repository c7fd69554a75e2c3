/*
 * Hooks the AR components into the world's frame through a single input step. Components register
 * in per-type lists, and Step updates the provider, then hands its results to those lists in a
 * fixed order.
 */
#include "engine/ar/ARFrameDriver.h"

#include "engine/World.h"
#include "engine/ar/ARAnchor.h"
#include "engine/ar/ARAnchorManager.h"
#include "engine/ar/ARCameraManager.h"
#include "engine/ar/ARInputManager.h"
#include "engine/ar/ARPlaneManager.h"
#include "engine/ar/ARTrackedImageManager.h"
#include "engine/ar/TrackedPoseDriver.h"
#include "platform/ARProvider.h"

namespace velmora::engine {
namespace {

// A notification may create or destroy components: walk a copy and skip the ones that ended meanwhile.
template <class T, class F> void EachLive(const std::vector<T*>& list, F&& step) {
  const std::vector<T*> copy = list;
  // IsAlive can be asked of an ended component because its memory lasts until step (9).
  for (T* component : copy)
    if (component->IsAlive())
      step(*component);
}

} // namespace

ARFrameDriver& ARFrameDriver::Of(World& world) {
  ARFrameDriver& driver = world.State<ARFrameDriver>();
  if (!driver.installed_) {
    // Keeps the input step single, however many components call Of.
    driver.installed_ = true;
    World* owner = &world; // the world owns both the step and this state
    world.AddInputStep([owner] { owner->State<ARFrameDriver>().Step(*owner); });
  }
  return driver;
}

platform::ARProvider* ARFrameDriver::Provider(World& world) { return world.Services().ar.get(); }

bool ARFrameDriver::DevicePoseFed() const {
  // With no input manager at all the pose is fed; with some, at least one must be active and
  // enabled.
  return inputManagers_.empty() ||
         std::any_of(inputManagers_.begin(), inputManagers_.end(),
                     [](const ARInputManager* m) { return m->IsActiveAndEnabled(); });
}

ARAnchor* ARFrameDriver::FindAnchor(platform::TrackableId id) const {
  // Unregistered anchors all carry the invalid id, so searching for it would return an arbitrary
  // one of them.
  if (id == platform::kInvalidTrackableId)
    return nullptr;
  for (ARAnchor* anchor : anchors_)
    if (anchor->GetTrackableId() == id)
      return anchor;
  return nullptr;
}

void ARFrameDriver::Step(World& world) {
  platform::ARProvider* ar = Provider(world);
  if (!ar)
    return;
  ar->Update(world.Time());
  EachLive(cameraManagers_, [](ARCameraManager& m) { m.ApplyFrame(); });
  const bool poseFed = DevicePoseFed();
  EachLive(poseDrivers_, [&](TrackedPoseDriver& d) { d.ApplyFrame(*ar, poseFed); });
  EachLive(planeManagers_, [&](ARPlaneManager& m) { m.ApplyFrame(*ar); });
  // Removals come before registration: an anchor dropped as id 7 loses that id here and can get a
  // new one in the same frame.
  for (const platform::TrackableId id : ar->AnchorChanges().removed)
    if (ARAnchor* anchor = FindAnchor(id))
      anchor->Removed();
  // Anchors of the application's own objects join the session once it runs (again, after a reset).
  EachLive(anchors_, [&](ARAnchor& a) { a.TryRegister(*ar); });
  EachLive(anchorManagers_, [&](ARAnchorManager& m) { m.ApplyFrame(*ar, *this); });
  EachLive(imageManagers_, [&](ARTrackedImageManager& m) { m.ApplyFrame(*ar); });
}

} // namespace velmora::engine
