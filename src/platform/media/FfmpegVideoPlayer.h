#pragma once

#include "platform/VideoPlayer.h"

#include <memory>

namespace velmora::media {

// Decodes a video file's first video stream into RGBA pictures, one frame ahead of the play time.
class FfmpegVideoPlayer final : public platform::VideoPlayer {
public:
  FfmpegVideoPlayer();
  ~FfmpegVideoPlayer() override;

  bool SetSource(const std::string& file, std::string& error) override;
  void Play() override { playing_ = true; }
  void Pause() override { playing_ = false; }
  bool IsPlaying() const override { return playing_; }
  void SetLooping(bool loop) override { loop_ = loop; }
  bool Advance(double seconds) override;
  double Time() const override { return time_; }
  double Duration() const override;
  const platform::Picture& Frame() const override { return frame_; }

private:
  struct Decoder;
  // Decodes until the frame shown at time_ is in frame_; true when it changed.
  bool CatchUp();

  std::unique_ptr<Decoder> decoder_;
  platform::Picture frame_;
  double frameTime_ = -1.0; // the time of the frame in frame_
  double time_ = 0.0;
  bool playing_ = false;
  bool loop_ = false;
};

// Makes FFmpeg players.
class FfmpegVideoPlayback final : public platform::VideoPlayback {
public:
  std::unique_ptr<platform::VideoPlayer> CreatePlayer() override {
    return std::make_unique<FfmpegVideoPlayer>();
  }
};

} // namespace velmora::media
