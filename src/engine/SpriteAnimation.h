#pragma once

#include "engine/Component.h"
#include "engine/Event.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace velmora::engine {

struct TemplateContext;

// Frame-by-frame animation of a sprite: a list of frame names (or image paths) shown one after another
// at `frameRate` frames per second, `loops` times through the list (-1: endlessly). The current frame is
// what a renderer or an image draws; FrameChanged tells it when to change.
//
// Timing follows the world's frames: the list starts at its first frame when Play is called, and the
// animation advances from the next frame on, at each every-frame step; frame k of the list shows from
// k / frameRate seconds after Play. A finished animation stays on its last frame.
//
// Template entry: {"type": "SpriteAnimation", "frames": ["logo_0.png", ...], "frameRate": 12,
//                  "loops": -1, "playOnStart": true}; frame paths are relative to the template's folder.
class SpriteAnimation : public Component {
public:
  SpriteAnimation() = default;
  SpriteAnimation(std::vector<std::string> frames, float frameRate, int loops = -1);

  static std::unique_ptr<SpriteAnimation> FromJson(const nlohmann::json& properties,
                                                   const TemplateContext& context);

  // Changing the frames stops the animation and shows the first one.
  void SetFrames(std::vector<std::string> frames);
  const std::vector<std::string>& Frames() const { return frames_; }
  void SetFrameRate(float framesPerSecond) { frameRate_ = framesPerSecond > 0.0f ? framesPerSecond : 1.0f; }
  float FrameRate() const { return frameRate_; }
  // The number of passes through the list; 0 counts as 1, negative as endless.
  void SetLoops(int loops) { loops_ = loops < 0 ? -1 : (loops == 0 ? 1 : loops); }
  int Loops() const { return loops_; }
  void SetPlayOnStart(bool play) { playOnStart_ = play; }

  // Starts again from the first frame. Before the component is on its object, it plays from its first
  // frame step instead.
  void Play();
  void Stop() { playing_ = false; }
  bool IsPlaying() const { return playing_; }

  int CurrentIndex() const { return index_; }
  // The frame to draw; empty when there are no frames.
  const std::string& CurrentFrame() const;

  Event<int> FrameChanged; // the new frame's index
  Event<> Finished;        // once, when the last loop of a finite animation ends

protected:
  void OnCreated() override;
  void OnFirstFrame() override;
  void OnFrame() override;

private:
  // Shows the frame and announces it when it changed (or always with announce).
  void Show(int index, bool announce);

  std::vector<std::string> frames_;
  float frameRate_ = 12.0f;
  int loops_ = -1;
  bool playOnStart_ = false;
  bool attached_ = false;
  bool playing_ = false;
  int index_ = 0;
  double elapsed_ = 0.0;
  std::int64_t playFrame_ = -1; // the world frame Play was called in
};

} // namespace velmora::engine
