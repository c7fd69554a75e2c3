#pragma once

namespace velmora::engine {
class Button;
class CanvasGroup;
class SceneObject;
class World;
} // namespace velmora::engine

namespace velmora {

// The main scene's own UI, outside every view: a canvas with the hidden debug button that counts taps
// towards the cloud-anchor mode. Returns the button.
engine::Button* BuildSceneUI(engine::World& world);
// The lockup: the logo overlay the capture flows fade in and out (alpha 0 until then).
engine::CanvasGroup* BuildLockup(engine::World& world);

// The canvas built by BuildSceneUI, or nullptr.
engine::SceneObject* SceneUIRoot(engine::World& world);

} // namespace velmora
