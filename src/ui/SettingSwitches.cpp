/*
 * Ties up to three switches to their services in both directions: a click calls the service's
 * toggle, and the service's change event calls ChangeToggle on the switch. Each switch goes
 * through the same order of click subscription, event subscription and starting value. The
 * services are singletons, so the click handlers capture nothing.
 */
#include "ui/SettingSwitches.h"

#include "ar/ARContentManager.h"
#include "audio/AudioManager.h"
#include "core/AppServices.h"
#include "engine/ui/Button.h"
#include "platform/Log.h"
#include "ui/ButtonToggle.h"
#include "ui/ViewManager.h"

#include <functional>

namespace velmora {

namespace {

// Puts the knob where the service's value says.
void ShowValue(ButtonToggle& toggle, bool value) {
  // ChangeToggle takes no value, so Toggle has to be set first.
  toggle.Toggle = value;
  toggle.ChangeToggle();
}

void OnClickAlsoRun(const engine::Component& menu, ButtonToggle& toggle,
                    std::function<void()> serviceToggle) {
  // Resolve comes before button is read. A switch that still has no button gets no click handler,
  // but the caller goes on to connect its event and starting value.
  toggle.Resolve();
  if (toggle.button)
    toggle.button->onClick.Subscribe(menu, std::move(serviceToggle));
}

void ChangeAnimationsToggle(ButtonToggle& toggle) {
  app::Log().Info(std::string("Setting Button Toggle: ") + (toggle.Toggle ? "True" : "False"));
  toggle.ChangeToggle();
}

} // namespace

void MirrorSettingSwitches(const engine::Component& menu, ButtonToggle* visualEditor, ButtonToggle* music,
                           ButtonToggle* animations) {
  ViewManager& views = ViewManager::instance();
  AudioManager& audio = AudioManager::instance();
  if (visualEditor) {
    OnClickAlsoRun(menu, *visualEditor, [] { ViewManager::instance().ToggleVisualEditor(); });
    // The handler holds a Ref and tests it at each event, because the subscription is tied to menu
    // and not to the switch.
    engine::Ref<ButtonToggle> target(visualEditor);
    views.UpdateVisualEditorToggleButtons.Subscribe(menu, [target] {
      if (target)
        target->ChangeToggle();
    });
    ShowValue(*visualEditor, views.IsVisualEditorEnabled);
  }
  if (music) {
    OnClickAlsoRun(menu, *music, [] { AudioManager::instance().ToggleGlobalAudio(); });
    engine::Ref<ButtonToggle> target(music);
    audio.UpdateGlobalAudioToggleButton.Subscribe(menu, [target] {
      if (target)
        target->ChangeToggle();
    });
    ShowValue(*music, audio.IsGlobalAudioOn());
  }
  if (animations) {
    ARContentManager& ar = ARContentManager::instance();
    OnClickAlsoRun(menu, *animations, [] { ARContentManager::instance().ToggleAnimations(); });
    engine::Ref<ButtonToggle> target(animations);
    ar.UpdateAnimationsToggleButton.Subscribe(menu, [target] {
      if (target)
        ChangeAnimationsToggle(*target);
    });
    animations->Toggle = ar.GetIsAnimationsOn();
    ChangeAnimationsToggle(*animations);
  }
}

} // namespace velmora
