/*
 * Mirrors the provider's tracked images as scene objects, kept in images_ by trackable id.
 * ApplyFrame takes one AR update: it forgets entries whose image is gone, applies removals, then,
 * if enabled, creates or updates objects and raises one event. The reference library is stored
 * here and sent to the provider when set, or on enabling if the provider's differs.
 */
#include "engine/ar/ARTrackedImageManager.h"

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/ar/ARFrameDriver.h"
#include "engine/ar/ARTrackedImage.h"

#include <algorithm>
#include <string>

namespace velmora::engine {
namespace {

// Compares names and sizes pairwise in order, so the same entries in another order, or one entry
// more, count as a different library.
bool SameLibrary(const std::vector<ReferenceImage>& a, const std::vector<ReferenceImage>& b) {
  return std::equal(
      a.begin(), a.end(), b.begin(), b.end(),
      [](const ReferenceImage& x, const ReferenceImage& y) { return x.name == y.name && x.size == y.size; });
}

} // namespace

void ARTrackedImageManager::OnCreated() { ARFrameDriver::Of(GetWorld()).Add(this); }
void ARTrackedImageManager::OnDestroyed() { ARFrameDriver::Of(GetWorld()).Remove(this); }

void ARTrackedImageManager::OnEnabled() {
  auto* ar = ARFrameDriver::Provider(GetWorld());
  if (!ar)
    return;
  // Re-sending the same library would drop the markers found so far; an empty one leaves the provider's.
  if (!library_.empty() && !SameLibrary(ar->ReferenceLibrary(), library_))
    ar->SetReferenceLibrary(library_);
  // Switched on after the library is in place, so tracking does not start on the previous one.
  ar->SetImageTrackingEnabled(true);
}

void ARTrackedImageManager::OnDisabled() {
  if (auto* ar = ARFrameDriver::Provider(GetWorld()))
    ar->SetImageTrackingEnabled(false);
}

void ARTrackedImageManager::SetReferenceLibrary(std::vector<ReferenceImage> library) {
  // Kept here even when there is no provider yet; OnEnabled sends it later. With a provider it is
  // sent at once, without the comparison made there.
  library_ = std::move(library);
  if (auto* ar = ARFrameDriver::Provider(GetWorld()))
    ar->SetReferenceLibrary(library_);
}

std::vector<ARTrackedImage*> ARTrackedImageManager::trackables() const {
  std::vector<ARTrackedImage*> live;
  for (const auto& entry : images_)
    if (ARTrackedImage* image = entry.second.Get())
      live.push_back(image);
  return live;
}

ARTrackedImage* ARTrackedImageManager::GetTrackedImage(TrackableId id) const {
  const auto it = images_.find(id);
  return it == images_.end() ? nullptr : it->second.Get();
}

ARTrackedImage* ARTrackedImageManager::CreateImage(const platform::TrackedImageData& data) {
  World& world = GetWorld();
  SceneObject* object = trackedImagePrefab.Empty() ? nullptr : trackedImagePrefab.Instantiate(world);
  // Reached without a template and also when the template yields no object.
  if (!object)
    object = &world.CreateObject("ARTrackedImage");
  object->SetName("ARTrackedImage " + std::to_string(data.id));
  ARTrackedImage* image = object->GetComponent<ARTrackedImage>();
  if (!image)
    image = &object->AddComponent<ARTrackedImage>();
  // A marker first reported as lost still shows where it was seen.
  object->GetTransform().SetPositionAndRotation(data.pose.position, data.pose.rotation);
  image->Apply(data);
  return image;
}

void ARTrackedImageManager::ApplyFrame(platform::ARProvider& ar) {
  ARTrackedImagesChangedEventArgs args;
  // These images do not appear in the removed list; a later report of the same id makes a new
  // object.
  std::erase_if(images_, [](const auto& entry) { return !entry.second; }); // destroyed from outside
  const platform::TrackableChanges& changes = ar.TrackedImageChanges();
  // Handled before the enabled check, so a disabled manager still destroys the objects of dropped
  // markers, though without an event.
  for (const TrackableId id : changes.removed) {
    const auto it = images_.find(id);
    if (it == images_.end())
      continue;
    ARTrackedImage* image = it->second.Get();
    images_.erase(it);
    if (!image)
      continue;
    // Listeners get this pointer after Destroy was called, which works because the object lives
    // until the end of the frame.
    args.removed.push_back(image);
    if (!image->Object().IsPendingDestroy())
      GetWorld().Destroy(image->Object());
  }
  if (!IsActiveAndEnabled())
    return;
  const auto addOrUpdate = [&](const platform::TrackedImageData& data) {
    const auto it = images_.find(data.id);
    ARTrackedImage* image = it == images_.end() ? nullptr : it->second.Get();
    // An object already waiting for destruction is replaced by a new one, which is reported as
    // added.
    if (image && !image->Object().IsPendingDestroy()) {
      image->Apply(data);
      args.updated.push_back(image);
    } else if (ARTrackedImage* made = CreateImage(data)) {
      images_[data.id] = made;
      args.added.push_back(made);
    }
  };
  for (const TrackableId id : changes.added)
    if (const auto* data = ar.FindTrackedImage(id))
      addOrUpdate(*data);
  // An id with no object yet, such as a marker first found while this manager was disabled, gets
  // one here and is reported as added. An id in both change lists is created by the first loop and
  // updated by this one, so it appears in both event lists.
  for (const TrackableId id : changes.updated)
    if (const auto* data = ar.FindTrackedImage(id))
      addOrUpdate(*data);
  if (!args.Empty())
    trackedImagesChanged.Invoke(args);
}

} // namespace velmora::engine
