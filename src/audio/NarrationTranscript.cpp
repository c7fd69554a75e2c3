/*
 * Shows and hides a transcript panel and scrolls it by the playback position. OnCreated resolves
 * the player, button, panel and text once; a missing element turns the steps that need it into
 * no-ops. Whether the panel is open is read from its own active flag, so there is no second copy
 * to keep in step.
 */
#include "audio/NarrationTranscript.h"

#include "audio/AudioPlayer.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollArea.h"
#include "engine/ui/Text.h"

namespace velmora {

void NarrationTranscript::OnCreated() {
  engine::SceneObject& self = Object();
  // Climbs one ancestor at a time and searches below each, so the player in the nearest enclosing
  // object wins.
  if (!player)
    for (engine::SceneObject* up = &self; up && !player; up = up->Parent())
      player = up->GetComponentInChildren<AudioPlayer>(true);
  if (engine::SceneObject* toggle = self.FindDescendant("transcriptButton"))
    transcriptButton = toggle->GetComponent<engine::Button>();
  // The panel may lie elsewhere in the view, drawn over what is under the player.
  engine::SceneObject* root = &self;
  while (root->Parent())
    root = root->Parent();
  transcriptPanel = root->FindDescendant("transcriptPanel");
  if (transcriptPanel) {
    transcriptScroll = transcriptPanel->GetComponentInChildren<engine::ScrollArea>(true);
    if (engine::SceneObject* text = transcriptPanel->FindDescendant("transcriptText"))
      transcriptText = text->GetComponent<engine::Text>();
  }
  if (transcriptButton)
    transcriptButton->onClick.Subscribe(this, [this] { Toggle(); });
}

void NarrationTranscript::SetTranscript(const std::string& text) {
  if (transcriptText)
    transcriptText->text = text;
}

bool NarrationTranscript::IsShown() const { return transcriptPanel && transcriptPanel->ActiveSelf(); }

void NarrationTranscript::SetShown(bool shown) {
  if (transcriptPanel)
    transcriptPanel->SetActive(shown);
}

void NarrationTranscript::Toggle() { SetShown(!IsShown()); }

void NarrationTranscript::OnFrame() {
  if (!IsShown() || !transcriptScroll || !player)
    return;
  // A vertical position of 1 is the top: a quarter of the way through, 0.25 gives 0.75.
  transcriptScroll->SetVerticalNormalizedPosition(1.0f - player->normalizedTime);
}

} // namespace velmora
