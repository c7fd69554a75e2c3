/*
 * Shows the main narration player's progress and state in a small form and passes clicks back to
 * it. A click never changes isPlaying here directly: it calls the main player, which calls
 * PlayAudio or PauseAudio on this object in turn. OnFrame copies progress and state to the ring
 * and buttons while visible, and UpdateTransparency sets how visible it is.
 */
#include "audio/MiniAudioPlayer.h"

#include "audio/AudioPlayer.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace velmora {

namespace {

// Below this transparency the compact player counts as hidden.
constexpr float kHiddenBelow = 0.1f;

engine::SceneObject& ViewRoot(engine::SceneObject& object) {
  engine::SceneObject* root = &object;
  while (root->Parent())
    root = root->Parent();
  return *root;
}

} // namespace

void MiniAudioPlayer::OnCreated() {
  engine::SceneObject& self = Object();
  // A player that is already set is kept. Otherwise the loop runs through all matches, so the last
  // one found stays.
  if (!audioPlayer) {
    // The main player of the same view; not one inside this compact player.
    for (AudioPlayer* player : ViewRoot(self).GetComponentsInChildren<AudioPlayer>(true))
      audioPlayer = player;
  }
  playButton = self.FindDescendant("playButton");
  pauseButton = self.FindDescendant("pauseButton");
  canvasGroup = self.GetComponent<engine::CanvasGroup>();
  if (engine::SceneObject* ring = self.FindDescendant("fillerFG"))
    fillerFG = ring->GetComponent<engine::Image>();
  if (fillerFG)
    fillerFG->SetFillAmount(0.0f);
  engine::Ref<MiniAudioPlayer> self_(this);
  for (auto [element, play] : {std::pair{playButton.Get(), true}, std::pair{pauseButton.Get(), false}})
    if (auto* button = element ? element->GetComponent<engine::Button>() : nullptr)
      button->onClick.Subscribe(this, [self_, starts = play] {
        // Both references are tested at the time of the click, so without a main player the
        // buttons do nothing.
        if (!self_ || !self_->audioPlayer)
          return;
        if (starts)
          self_->audioPlayer->PlayAudio();
        else
          self_->audioPlayer->PauseAudio();
      });
}

// Without a canvas group the player counts as fully opaque and is never treated as hidden.
float MiniAudioPlayer::Alpha() const { return canvasGroup ? canvasGroup->alpha : 1.0f; }

void MiniAudioPlayer::OnFrame() {
  // Returning early keeps the buttons off while hidden; otherwise the lines below would switch one
  // back on after UpdateTransparency had turned both off.
  if (Alpha() < kHiddenBelow)
    return;
  if (fillerFG && audioPlayer)
    fillerFG->SetFillAmount(audioPlayer->normalizedTime);
  if (playButton)
    playButton->SetActive(!isPlaying);
  if (pauseButton)
    pauseButton->SetActive(isPlaying);
}

void MiniAudioPlayer::UpdateTransparency(float alpha) {
  if (canvasGroup)
    canvasGroup->alpha = alpha;
  if (alpha < kHiddenBelow) {
    if (playButton)
      playButton->SetActive(false);
    if (pauseButton)
      pauseButton->SetActive(false);
    return;
  }
  // On becoming visible, the button is chosen from what the main player shows at that moment, and
  // play is the default when there is none to ask. An alpha of 0.05 hides both buttons, while
  // exactly 0.1 already counts as visible.
  const bool mainShowsPlay =
      !audioPlayer || !audioPlayer->playButton || audioPlayer->playButton->ActiveInHierarchy();
  if (playButton)
    playButton->SetActive(mainShowsPlay);
  if (pauseButton)
    pauseButton->SetActive(!mainShowsPlay);
}

} // namespace velmora
