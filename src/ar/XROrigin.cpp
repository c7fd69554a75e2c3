#include "ar/XROrigin.h"

#include "capture/ScreenShot.h"

#include "ar/ARContentManager.h"
#include "ar/PlaneVisualizer.h"
#include "core/CameraManager.h"
#include "engine/SceneObject.h"
#include "engine/Template.h"
#include "engine/World.h"
#include "engine/ar/ARAnchorManager.h"
#include "engine/ar/ARCameraBackground.h"
#include "engine/ar/ARCameraManager.h"
#include "engine/ar/AROcclusionManager.h"
#include "engine/ar/ARPlane.h"
#include "engine/ar/ARPlaneManager.h"
#include "engine/ar/ARRaycastManager.h"
#include "engine/ar/ARSessionOrigin.h"
#include "engine/ar/ARTrackedImageManager.h"
#include "engine/ar/ReferenceImageLibrary.h"
#include "engine/ar/TrackedPoseDriver.h"
#include "engine/physics/PlanePolygonCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "platform/Log.h"

#include <memory>

namespace velmora {

engine::Template MakeARPlaneTemplate() {
  // One material for all planes: they look alike, and the glow comes from the global value.
  auto material = std::make_shared<engine::Material>("ARPlane", "Velmora/ARPlane", 3000);
  return engine::Template::FromCode("ARPlane", [material](engine::SceneObject& root) {
    root.AddComponent<engine::ARPlane>();
    root.AddComponent<engine::PlanePolygonCollider>();
    root.AddComponent<engine::MeshRenderer>().SetSharedMaterials({material});
    root.AddComponent<PlaneVisualizer>();
  });
}

void BuildXROrigin(engine::World& world, engine::SceneObject& origin, const std::filesystem::path& contentDir,
                   const AttachComponent& attach) {
  auto planes = std::make_unique<engine::ARPlaneManager>();
  planes->planePrefab = MakeARPlaneTemplate();
  attach(origin, std::move(planes));
  attach(origin, std::make_unique<engine::ARRaycastManager>());
  attach(origin, std::make_unique<engine::ARAnchorManager>());

  auto images = std::make_unique<engine::ARTrackedImageManager>();
  engine::ARTrackedImageManager& imagesRef = *images;
  attach(origin, std::move(images));
  std::string error;
  std::vector<std::string> skipped;
  std::vector<engine::ReferenceImage> library =
      engine::LoadReferenceImageLibrary(contentDir / "markers" / "index.json", error, &skipped);
  for (const std::string& entry : skipped)
    world.Log().Error("Marker library entry " + entry);
  if (library.empty())
    world.Log().Error("Marker library not loaded: " + error);
  else
    imagesRef.SetReferenceLibrary(std::move(library));

  // Last on the origin, so the managers above already exist when it looks for them.
  attach(origin, std::make_unique<ARContentManager>());

  engine::SceneObject& camera = world.CreateObject("AR Camera", &origin);
  camera.SetTag("MainCamera");
  attach(camera, std::make_unique<engine::Camera>());
  attach(camera, std::make_unique<engine::TrackedPoseDriver>());
  attach(camera, std::make_unique<engine::ARCameraManager>());
  attach(camera, std::make_unique<engine::ARCameraBackground>());
  attach(camera, std::make_unique<engine::AROcclusionManager>());
  attach(camera, std::make_unique<ScreenShot>());

  // The UI camera after the AR camera: whatever takes the first camera of the origin takes the AR one.
  engine::SceneObject& uiCamera = world.CreateObject("UI Camera", &origin);
  uiCamera.SetTag("UI_Camera");
  attach(uiCamera, std::make_unique<engine::Camera>());
  // On the origin, whose children are the cameras it looks after.
  attach(origin, std::make_unique<CameraManager>());
  // Created after the AR camera, which it finds among its children.
  attach(origin, std::make_unique<engine::ARSessionOrigin>());
}

} // namespace velmora
