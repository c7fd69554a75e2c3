#pragma once

#include <filesystem>
#include <functional>
#include <memory>

namespace velmora::engine {
class Component;
class SceneObject;
class Template;
class World;
} // namespace velmora::engine

namespace velmora {

// The template the plane manager makes every detected plane from: the plane with its outline collider,
// a mesh renderer whose material draws the plane glow around "MonumentPosition", and a PlaneVisualizer.
engine::Template MakeARPlaneTemplate();

// Fills the XR origin object of the main scene: the plane (with MakeARPlaneTemplate), raycast, anchor
// and tracked-image managers (with the marker library of <contentDir>/markers/index.json) and the
// ARContentManager on the origin itself, and a child "AR Camera" tagged "MainCamera" with the engine
// camera, the tracked pose driver, the AR camera manager, the camera background and the occlusion manager,
// then a child "UI Camera" tagged "UI_Camera", and the CameraManager and the AR session origin on the
// origin, which find them. Components are handed to `attach` so the scene can run their
// creation steps together with the rest of the scene's.
using AttachComponent = std::function<void(engine::SceneObject&, std::unique_ptr<engine::Component>)>;
void BuildXROrigin(engine::World& world, engine::SceneObject& origin, const std::filesystem::path& contentDir,
                   const AttachComponent& attach);

} // namespace velmora
