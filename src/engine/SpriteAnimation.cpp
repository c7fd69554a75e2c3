/*
 * Turns elapsed world time into an index in a list of frame names and raises events when it
 * changes. Play resets the clock and announces frame 0; OnFrame then adds up time and derives the
 * index from the total instead of stepping it, so a slow world frame skips images rather than
 * delaying the animation. Show is the path by which playback changes the index and raises
 * FrameChanged.
 */
#include "engine/SpriteAnimation.h"

#include "engine/ComponentRegistry.h"
#include "engine/World.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>

namespace velmora::engine {

namespace {
// Frame times are sums of the float frame delta; the slack keeps frame k from landing one world frame
// late through rounding.
constexpr double slack = 1e-5;
} // namespace

SpriteAnimation::SpriteAnimation(std::vector<std::string> frames, float frameRate, int loops)
    : frames_(std::move(frames)) {
  SetFrameRate(frameRate);
  SetLoops(loops);
}

// Entries that are not strings are dropped. With folder "ui", "logo_0.png" becomes
// "ui/logo_0.png", while absolute paths stay as they are. A string given for frameRate or loops
// makes value() throw.
std::unique_ptr<SpriteAnimation> SpriteAnimation::FromJson(const nlohmann::json& properties,
                                                           const TemplateContext& context) {
  std::vector<std::string> frames;
  if (const auto list = properties.find("frames"); list != properties.end() && list->is_array()) {
    for (const auto& entry : *list) {
      if (!entry.is_string())
        continue;
      const std::filesystem::path path = entry.get<std::string>();
      frames.push_back(context.folder.empty() || path.is_absolute()
                           ? path.generic_string()
                           : (context.folder / path).generic_string());
    }
  }
  auto animation = std::make_unique<SpriteAnimation>(std::move(frames), properties.value("frameRate", 12.0f),
                                                     properties.value("loops", -1));
  animation->SetPlayOnStart(properties.value("playOnStart", false));
  return animation;
}

void SpriteAnimation::SetFrames(std::vector<std::string> frames) {
  frames_ = std::move(frames);
  // Must stop here, since the new list may be empty and OnFrame divides by its size.
  playing_ = false;
  index_ = 0;
}

const std::string& SpriteAnimation::CurrentFrame() const {
  static const std::string none;
  return index_ < static_cast<int>(frames_.size()) ? frames_[static_cast<std::size_t>(index_)] : none;
}

void SpriteAnimation::Play() {
  if (!attached_) { // not on an object yet: there is no clock to start from
    playOnStart_ = true;
    return;
  }
  if (frames_.empty() || !IsAlive())
    return;
  playing_ = true;
  elapsed_ = 0.0;
  playFrame_ = GetWorld().Frame();
  Show(0, true);
}

void SpriteAnimation::OnCreated() { attached_ = true; }

void SpriteAnimation::OnFirstFrame() {
  if (playOnStart_)
    Play();
}

void SpriteAnimation::OnFrame() {
  // Skips the frame Play was called in, whose delta time passed before the animation began.
  if (!playing_ || GetWorld().Frame() <= playFrame_)
    return;
  elapsed_ += GetWorld().DeltaTime();
  const auto count = static_cast<std::int64_t>(frames_.size());
  const auto shown = static_cast<std::int64_t>(std::floor(elapsed_ * frameRate_ + slack));
  // shown counts across all passes: 4 frames with 2 loops at 12 per second end when shown reaches
  // 8, after about 0.67 seconds.
  if (loops_ > 0 && shown >= count * loops_) {
    // Cleared before the events, so a Finished handler can call Play and the restart holds.
    playing_ = false;
    Show(static_cast<int>(count - 1), false);
    Finished.Invoke();
    return;
  }
  Show(static_cast<int>(shown % count), false);
}

void SpriteAnimation::Show(int index, bool announce) {
  if (index == index_ && !announce)
    return;
  // Set before the event so that handlers reading CurrentFrame get the new frame.
  index_ = index;
  FrameChanged.Invoke(index_);
}

} // namespace velmora::engine
