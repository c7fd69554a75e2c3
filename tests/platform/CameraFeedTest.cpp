/*
 * Checks that camera pictures are drawn on demand and that recording thins them to its own frame
 * rate. Host plays the drawing side: it advances the time, asks the feed what is wanted and
 * delivers a tiny picture for each wanted layer. Watchers on the feed receive these, and
 * CameraInput draws on the same feed to commit frames to FakeRecorder, which keeps their
 * timestamps.
 */
#include "platform/CameraFeed.h"
#include "platform/CameraInput.h"
#include "platform/RecordingClock.h"
#include "platform/ScreenRecorder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace velmora::platform {
namespace {

using Layer = CameraFeed::Layer;

Picture Tiny() {
  Picture picture;
  picture.width = picture.height = 2;
  picture.rgba.assign(picture.Bytes(), 7);
  return picture;
}

// Stands in for a host: each frame asks the feed and delivers what was asked for.
struct Host {
  CameraFeed feed;
  double now = 0.0;
  int drawn = 0;
  // The feed keeps a lambda that holds this, so a Host must not be copied or moved once it is
  // built.
  Host() {
    feed.SetTimeSource([this] { return now; });
  }
  // The time moves before the feed is asked. drawn goes up once per wanted frame, however many
  // layers are delivered.
  void Frame(double dt) {
    now += dt;
    if (!feed.WantsFrame())
      return;
    ++drawn;
    for (Layer layer : {Layer::Camera, Layer::Screen})
      if (feed.WantsLayer(layer))
        feed.DeliverLayer(layer, Tiny());
  }
};

struct FakeRecorder : VideoRecorder {
  std::vector<double> frames;
  void CommitFrame(const Picture&, double timestamp) override { frames.push_back(timestamp); }
  void CommitSamples(const float*, std::size_t, double) override {}
  void Finish(FinishCallback) override {}
};

TEST(CameraFeedTest, OnlyWatchersThatWantTheFrameGetTheirLayer) {
  Host host;
  int camera = 0, screen = 0;
  bool wantScreen = false;
  host.feed.Watch(
      Layer::Camera, [](double) { return true; }, [&](const Picture&, double) { ++camera; });
  host.feed.Watch(
      Layer::Screen, [&](double) { return wantScreen; }, [&](const Picture&, double) { ++screen; });
  // The screen watcher declines this frame and accepts the next, hence two camera pictures and one
  // screen picture.
  host.Frame(0.1);
  wantScreen = true;
  host.Frame(0.1);
  EXPECT_EQ(camera, 2);
  EXPECT_EQ(screen, 1);
}

TEST(CameraFeedTest, NoWatcherMeansNothingIsDrawnAndAWatcherMayLeaveFromItsDelivery) {
  Host host;
  host.Frame(0.1);
  EXPECT_EQ(host.drawn, 0);
  int id = 0, calls = 0;
  // A null second argument counts as wanting the frame. id is captured by reference because Watch
  // returns it only after the lambda has been made.
  id = host.feed.Watch(Layer::Camera, nullptr, [&](const Picture& picture, double now) {
    ++calls;
    EXPECT_FALSE(picture.Empty());
    EXPECT_DOUBLE_EQ(now, host.now);
    host.feed.Unwatch(id); // a one-shot grab
  });
  host.Frame(0.1);
  host.Frame(0.1);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(host.drawn, 1);
}

TEST(CameraFeedTest, CameraInputCommitsOneFramePerSlotOfTheRecordingRate) {
  // At 1/60 s every second picture is committed, at 1/120 s every fourth. At 0.1 s there are just
  // ten pictures, and the empty slots are not filled with repeats.
  struct Case {
    double frameTime;
    int expectedFrames; // in one second, slots at 0, 1/30 … 29/30
  };
  for (const Case& c : {Case{1.0 / 60.0, 30}, Case{1.0 / 30.0, 30}, Case{1.0 / 120.0, 30}, Case{0.1, 10}}) {
    Host host;
    host.now = 5.0; // the clock starts at the recording, whatever the run's time
    FakeRecorder recorder;
    RecordingClock clock(host.feed);
    {
      CameraInput input(host.feed, recorder, clock, 30);
      // Rounded, since the division may land just under a whole number and a plain cast would then
      // lose a frame.
      const int frames = static_cast<int>(std::lround(1.0 / c.frameTime));
      for (int i = 0; i < frames; ++i) {
        // The frame drawn right at the clock's time (the first at 0).
        if (host.feed.WantsFrame())
          host.feed.DeliverLayer(Layer::Camera, Tiny());
        host.now += c.frameTime;
      }
      EXPECT_EQ(input.FramesCommitted(), c.expectedFrames) << c.frameTime;
    }
    ASSERT_FALSE(recorder.frames.empty());
    EXPECT_NEAR(recorder.frames.front(), 0.0, 1e-9);
    // Neighbouring frames lie at least one slot apart; 1e-6 absorbs the error of the summed times.
    for (std::size_t i = 1; i < recorder.frames.size(); ++i)
      EXPECT_GE(recorder.frames[i] - recorder.frames[i - 1], 1.0 / 30.0 - 1e-6) << c.frameTime;
    // Disposed: no more frames.
    const std::size_t before = recorder.frames.size();
    host.Frame(0.1);
    EXPECT_EQ(recorder.frames.size(), before);
  }
}

} // namespace
} // namespace velmora::platform
