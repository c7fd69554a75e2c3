#pragma once

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/ar/ARAnchorManager.h"
#include "engine/ar/ARCameraManager.h"
#include "engine/ar/ARPlane.h"
#include "engine/ar/ARPlaneManager.h"
#include "engine/ar/ARRaycastManager.h"
#include "engine/ar/ARSession.h"
#include "engine/ar/ARTrackedImageManager.h"
#include "engine/ar/TrackedPoseDriver.h"
#include "platform/sim/SimScreen.h"
#include "platform/sim/ar/SimARProvider.h"
#include "platform/sim/ar/SimGeometry.h"
#include "support/RecordingLog.h"

#include <gtest/gtest.h>

#include <memory>

namespace velmora::testing {

inline platform::Pose CameraAt(glm::vec3 position, glm::vec3 euler) {
  return {position, sim::RotationFromEuler(euler)};
}

inline bool Near(const glm::vec3& a, const glm::vec3& b, float tolerance = 1e-4f) {
  return glm::length(a - b) <= tolerance;
}

// A world on a simulated phone in a small room: a 6 x 6 floor, a table top 0.75 m high 1.2 m ahead with
// a marker on it, a wall 3 m ahead. The scene has the AR session (with its input manager), the AR camera (its
// pose driver and camera manager) and one object with the plane, raycast, anchor and tracked-image managers.
// The phone starts at eye height looking 60 degrees down; the session is enabled.
class ARSceneFixture : public ::testing::Test {
protected:
  ARSceneFixture() {
    sim::SimWorld room;
    room.AddSurface(Surface("Floor", "floor", {0, 0, 0}, {6, 6}, {0, 1, 0}));
    room.AddSurface(Surface("Table", "table", {0, 0.75f, 1.2f}, {1.0f, 0.6f}, {0, 1, 0}));
    room.AddSurface(Surface("Wall", "wall", {0, 1.5f, 3.0f}, {6, 3}, {0, 0, -1}));
    sim::SimMarker marker;
    marker.name = "Monument05";
    marker.surface = "Table";
    marker.center = {0.2f, 0.751f, 1.2f};
    room.AddMarker(marker);
    room.SetStartCamera(CameraAt({0, 1.4f, 0}, {60, 0, 0}));

    platform::Services services;
    auto capture = std::make_unique<RecordingLog>();
    log = capture.get();
    services.log = std::move(capture);
    services.screen = std::make_unique<sim::SimScreen>(1080, 2400, 420.0f, 55.0f);
    sim::SimARSettings settings;
    settings.verticalFov = 55.0f;
    auto provider = std::make_unique<sim::SimARProvider>(std::move(room), settings);
    ar = provider.get();
    services.ar = std::move(provider);
    world = std::make_unique<engine::World>(std::move(services), engine::WorldConfig{60});

    engine::SceneObject& sessionObject = world->CreateObject("AR Session");
    session = &sessionObject.AddComponent<engine::ARSession>();
    input = &sessionObject.AddComponent<engine::ARInputManager>();
    engine::SceneObject& cameraObject = world->CreateObject("AR Camera");
    poseDriver = &cameraObject.AddComponent<engine::TrackedPoseDriver>();
    camera = &cameraObject.AddComponent<engine::ARCameraManager>();
    engine::SceneObject& managers = world->CreateObject("AR Managers");
    planes = &managers.AddComponent<engine::ARPlaneManager>();
    raycasts = &managers.AddComponent<engine::ARRaycastManager>();
    anchors = &managers.AddComponent<engine::ARAnchorManager>();
    images = &managers.AddComponent<engine::ARTrackedImageManager>();
  }

  static sim::SimSurface Surface(std::string name, std::string kind, glm::vec3 center, glm::vec2 size,
                                 glm::vec3 normal) {
    sim::SimSurface s;
    s.name = std::move(name);
    s.kind = std::move(kind);
    s.center = center;
    s.size = size;
    s.normal = normal;
    return s;
  }

  // The plane object on a surface, or nullptr.
  engine::ARPlane* PlaneOn(const char* surfaceName) const {
    const sim::SimSurface* surface = ar->World().FindSurface(surfaceName);
    for (engine::ARPlane* plane : planes->trackables())
      if (std::abs(glm::dot(plane->Center() - surface->center, surface->normal)) < 1e-4f &&
          glm::dot(plane->Normal(), surface->normal) > 0.999f)
        return plane;
    return nullptr;
  }

  RecordingLog* log = nullptr;
  sim::SimARProvider* ar = nullptr;
  std::unique_ptr<engine::World> world;
  engine::ARSession* session = nullptr;
  engine::ARInputManager* input = nullptr;
  engine::TrackedPoseDriver* poseDriver = nullptr;
  engine::ARCameraManager* camera = nullptr;
  engine::ARPlaneManager* planes = nullptr;
  engine::ARRaycastManager* raycasts = nullptr;
  engine::ARAnchorManager* anchors = nullptr;
  engine::ARTrackedImageManager* images = nullptr;
};

} // namespace velmora::testing
