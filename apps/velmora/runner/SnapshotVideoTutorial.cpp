#include "SnapshotSections.h"

#include "engine/ui/Image.h"
#include "onboarding/VideoTutorialViewController.h"
#include "platform/Picture.h"
#include "platform/VideoPlayer.h"
#include "ui/ViewManager.h"

#include <cstdint>
#include <filesystem>

namespace velmora::runner::sections {

namespace {
// FNV-1a of the pixels: equal pictures give equal numbers, so a scenario can tell that the picture moved.
std::uint32_t Checksum(const platform::Picture& picture) {
  std::uint32_t hash = 2166136261u;
  for (std::uint8_t byte : picture.rgba)
    hash = (hash ^ byte) * 16777619u;
  return hash;
}
} // namespace

// The "video_tutorial" section of the snapshot: null without the video view; otherwise `video` (the
// TutorialVideoType name), `clip` (its file name), `playing`, `time` and `duration` in seconds, `sign`
// ("pause" while the button offers pause, "play" otherwise) and `frame`: a checksum of the picture
// shown, or null while the poster shows.
nlohmann::json VideoTutorial(engine::World& /*world*/) {
  using nlohmann::json;
  const ViewManager* views = ViewManager::FindInstance();
  const VideoTutorialViewController* video = views ? views->GetUI_VideoTutorialView() : nullptr;
  if (!video)
    return nullptr;
  const platform::VideoPlayer* player = video->_videoPlayer.get();
  const platform::Picture* frame = video->ShownFrame();
  const bool pauseSign =
      video->_playPauseToggleImage && video->_playPauseToggleImage->sprite == video->_pauseSprite;
  return {{"video", ToString(video->currentVideo)},
          {"clip", std::filesystem::path(video->CurrentClip()).filename().string()},
          {"playing", video->IsPlaying()},
          {"time", player ? json(player->Time()) : json(nullptr)},
          {"duration", player ? json(player->Duration()) : json(nullptr)},
          {"sign", pauseSign ? "pause" : "play"},
          {"frame", frame ? json(Checksum(*frame)) : json(nullptr)}};
}

} // namespace velmora::runner::sections
