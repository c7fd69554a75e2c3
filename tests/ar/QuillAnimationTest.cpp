/*
 * Checks the timing and frame switching of painted animations, and the turning of a particle
 * system. QuillAnimSystem keeps one timer per requested rate, and components sharing a rate change
 * frame on the same beat. QuillAnimation works below that: SetFrame switches the frame objects of
 * its layers on and off, which the tests read back through the layers that Painted records.
 */
#include "ar/MonumentParticleSystem.h"
#include "ar/QuillAnimComponent.h"
#include "ar/QuillAnimSystem.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "support/WorldFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velmora {
namespace {

using testing::WorldFixture;

// Painted builds the object tree an animation expects and remembers its frames in layers; Shown
// then reads their active flags by position.
class QuillAnimationTest : public WorldFixture {
protected:
  // "<name>/[BakedMesh/]Root/LayerN/FrameNN" with the given number of frames per layer.
  engine::SceneObject& Painted(const std::vector<int>& framesPerLayer, bool baked) {
    // The objects are named from 1 but recorded from 0, so Frame1 of Layer1 is layers[0][0].
    // Layers are appended, so a second call in the same test adds to the first unless the list is
    // cleared.
    engine::SceneObject& animated = world->CreateObject("Painted");
    engine::SceneObject* holder = baked ? &world->CreateObject("BakedMesh", &animated) : &animated;
    engine::SceneObject& root = world->CreateObject("Root", holder);
    for (std::size_t l = 0; l < framesPerLayer.size(); ++l) {
      engine::SceneObject& layer = world->CreateObject("Layer" + std::to_string(l + 1), &root);
      std::vector<engine::SceneObject*> frames;
      for (int f = 0; f < framesPerLayer[l]; ++f)
        frames.push_back(&world->CreateObject("Frame" + std::to_string(f + 1), &layer));
      layers.push_back(frames);
    }
    return animated;
  }
  // The indices of the active frames of a layer, as a string like "2" or "0,2".
  std::string Shown(std::size_t layer) const {
    std::string shown;
    for (std::size_t f = 0; f < layers[layer].size(); ++f)
      if (layers[layer][f]->ActiveSelf())
        shown += (shown.empty() ? "" : ",") + std::to_string(f);
    return shown;
  }

  std::vector<std::vector<engine::SceneObject*>> layers;
};

TEST_F(QuillAnimationTest, TwelveFramesASecondAdvanceOnEveryFifthFrameAtSixty) {
  QuillAnimSystem& system = QuillAnimSystem::instance();
  system.RequestFPSCounter(12);
  // Asking for 12 twice must leave a single entry, as the list of rates below shows.
  system.RequestFPSCounter(12);
  system.RequestFPSCounter(30);
  EXPECT_EQ(system.FrameRates(), (std::vector<std::int32_t>{12, 30}));
  std::string twelve, thirty;
  for (int frame = 0; frame < 12; ++frame) {
    // The question comes before Advance, so the very first frame counts as an update and the
    // pattern starts with an x.
    twelve += system.ShouldUpdate(12) ? 'x' : '.';
    thirty += system.ShouldUpdate(30) ? 'x' : '.';
    system.Advance(1000.0f / 60.0f);
  }
  EXPECT_EQ(twelve, "x....x....x."); // period 83 ms: 83.3 ms on the fifth frame
  EXPECT_EQ(thirty, "x.x.x.x.x.x."); // period 33 ms
  EXPECT_FALSE(system.ShouldUpdate(24)) << "a rate never asked for";
}

TEST_F(QuillAnimationTest, AnimationsOfOneRateAdvanceTogether) {
  engine::SceneObject& first = Painted({4}, false);
  first.AddComponent<QuillAnimComponent>();
  engine::SceneObject& second = world->CreateObject("Second");
  engine::SceneObject& root = world->CreateObject("Root", &second);
  engine::SceneObject& layer = world->CreateObject("Layer1", &root);
  for (int f = 0; f < 4; ++f)
    world->CreateObject("Frame", &layer);
  // No rate is set on either component, so both run at their default, and the gap of 5 frames
  // checked below makes that 12 a second.
  auto& b = second.AddComponent<QuillAnimComponent>();
  auto& a = *first.GetComponent<QuillAnimComponent>();
  std::vector<int> changes;
  int last = -1;
  for (int frame = 0; frame < 26; ++frame) {
    world->Step();
    ASSERT_EQ(a.Animation()->CurrentFrame(), b.Animation()->CurrentFrame());
    if (a.Animation()->CurrentFrame() != last) {
      changes.push_back(frame);
      last = a.Animation()->CurrentFrame();
    }
  }
  ASSERT_GE(changes.size(), 4u);
  // The first gap is left out: the first entry marks where watching began, which need not fall on
  // a beat of the timer.
  for (std::size_t i = 2; i < changes.size(); ++i)
    EXPECT_EQ(changes[i] - changes[i - 1], 5) << "change " << i;
}

TEST_F(QuillAnimationTest, ShortLayersShowNothingOrKeepTheirLastFrame) {
  const struct {
    bool persist;
    bool baked;
    // Seven fields split by bars. Without persist, frames 3 and 4 are past the layer's end and
    // give two empty fields. With persist, frame 2 stays on from then on, so going back to 0 shows
    // "0,2".
    const char* shortLayerBySetFrame; // layer 2 (3 frames) after SetFrame(0..4), then 0 and 1 again
  } cases[] = {
      {false, false, "0|1|2|||0|1"},
      {true, false, "0|1|2|2|2|0,2|1,2"},
      {true, true, "0|1|2|2|2|0,2|1,2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("persist ") + (c.persist ? "on" : "off") + (c.baked ? ", baked" : ""));
    // Painted appends, so without this Shown would read the previous case's objects.
    layers.clear();
    engine::SceneObject& animated = Painted({5, 3}, c.baked);
    QuillAnimation animation(animated, 12, c.persist);
    // The longest layer sets the length: 5 from layers of 5 and 3.
    EXPECT_EQ(animation.OverallFrameCount(), 5);
    EXPECT_EQ(Shown(0) + Shown(1), "") << "every frame starts hidden";
    std::string seen;
    for (int frame : {0, 1, 2, 3, 4, 0, 1}) {
      animation.SetFrame(frame);
      seen += (seen.empty() ? "" : "|") + Shown(1);
      // The first layer has all five frames, so exactly the requested one shows, with or without
      // persist.
      EXPECT_EQ(Shown(0), std::to_string(frame));
    }
    EXPECT_EQ(seen, c.shortLayerBySetFrame);
  }
}

TEST_F(QuillAnimationTest, ParticleSystemTurnsAtItsAngularSpeed) {
  engine::SceneObject& spinner = world->CreateObject("Particles");
  spinner.GetTransform().SetLocalEulerAngles({0, 10, 0});
  spinner.AddComponent<MonumentParticleSystem>().rotationSpeed = {0, 30, 0};
  world->StepFrames(60);
  // Sixty frames are one second: 10 + 30 = 40 degrees. The next thirty add 15 more.
  EXPECT_NEAR(spinner.GetTransform().LocalEulerAngles().y, 40.0f, 1e-2f);
  world->StepFrames(30);
  EXPECT_NEAR(spinner.GetTransform().LocalEulerAngles().y, 55.0f, 1e-2f);
}

} // namespace
} // namespace velmora
