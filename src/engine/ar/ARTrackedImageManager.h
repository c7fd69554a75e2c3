#pragma once

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Template.h"
#include "engine/ar/ARTrackedImagesChangedEventArgs.h"
#include "engine/ar/ARTypes.h"

#include <map>
#include <vector>

namespace velmora::engine {

class ARTrackedImage;

// Image tracking over a reference library as scene objects: each marker found gets an object (from
// `trackedImagePrefab`, or a plain one) with an ARTrackedImage that follows it. After each AR update,
// `trackedImagesChanged` tells what was added, updated and removed. Enabled, the provider tracks images;
// disabled it does not, and no notification is raised.
class ARTrackedImageManager : public Component {
public:
  Event<const ARTrackedImagesChangedEventArgs&> trackedImagesChanged;
  Template trackedImagePrefab;

  // Replaces the library the provider looks for (markers found so far are dropped).
  void SetReferenceLibrary(std::vector<ReferenceImage> library);
  const std::vector<ReferenceImage>& ReferenceLibrary() const { return library_; }

  std::vector<ARTrackedImage*> trackables() const;
  ARTrackedImage* GetTrackedImage(TrackableId id) const;

protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void OnDestroyed() override;

private:
  friend class ARFrameDriver;
  void ApplyFrame(platform::ARProvider& ar);
  ARTrackedImage* CreateImage(const platform::TrackedImageData& data);

  std::vector<ReferenceImage> library_;
  std::map<TrackableId, Ref<ARTrackedImage>> images_;
};

} // namespace velmora::engine
