#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

#include <string>

namespace velmora::engine {
class Button;
class ScrollArea;
class Text;
} // namespace velmora::engine

namespace velmora {

class AudioPlayer;

// The text a narration was spoken from, shown under the narration player for those who cannot hear it.
// A toggle button opens and closes it; while open, it scrolls with the narration's position (the start
// at the top, the end at the bottom).
//
// Elements: "transcriptButton" (the toggle) under its object; "transcriptPanel" (shown while open, anywhere
// in the view) with a scroll area holding "transcriptText". The player is the AudioPlayer found among its
// ancestors' children.
class NarrationTranscript : public engine::Component {
public:
  engine::Ref<AudioPlayer> player;
  engine::Ref<engine::Button> transcriptButton;
  engine::Ref<engine::SceneObject> transcriptPanel;
  engine::Ref<engine::ScrollArea> transcriptScroll;
  engine::Ref<engine::Text> transcriptText;

  void SetTranscript(const std::string& text);
  void Toggle();
  void SetShown(bool shown);
  bool IsShown() const;

protected:
  void OnCreated() override;
  void OnFrame() override;
};

} // namespace velmora
