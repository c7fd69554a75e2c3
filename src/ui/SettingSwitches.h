#pragma once

namespace velmora::engine {
class Component;
}

namespace velmora {

class ButtonToggle;

// The three setting switches of a settings view, mirroring their services: the visual editor (view
// manager), music (audio manager) and monument animations (AR content manager). A click runs the
// service's toggle, the service's change event moves the knob, and the knob starts at the service's
// value. Subscriptions last as long as `menu`. Missing switches are skipped.
void MirrorSettingSwitches(const engine::Component& menu, ButtonToggle* visualEditor, ButtonToggle* music,
                           ButtonToggle* animations);

} // namespace velmora
