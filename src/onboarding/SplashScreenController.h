#pragma once

#include "engine/Ref.h"
#include "engine/Routine.h"
#include "ui/ViewController.h"

#include <filesystem>
#include <glm/vec2.hpp>
#include <string>
#include <vector>

namespace velmora::engine {
class AudioSource;
class SpriteAnimation;
} // namespace velmora::engine

namespace velmora {

// The first screen of every start: the animated logo with its music, the safety disclaimer, five shapes
// that grow in, glide to their places and swing, the logo rising and the panel about the application,
// whose next button leads on to the onboarding prompt or the card deck. A tap anywhere during the intro
// skips to the logo's rise.
class SplashScreenController : public ViewController {
public:
  // Where the splash is on its timeline, for the snapshot and for tests.
  enum class Phase { Intro, ShapesIn, Rearranging, LogoRising, About, Left };

  static constexpr const char* kDisclaimerText =
      "Always ask a grown-up for permission before using Velmora. Stay alert and be aware of your "
      "surroundings at all times.";

  std::filesystem::path splashScreenLoop;
  engine::Ref<engine::AudioSource> splashSource;
  float audioSourceMaxVolume = 1.0f;
  engine::Ref<engine::Button> TapToSkipButton;
  engine::Ref<engine::Button> AboutThisAppNextButton;
  engine::Ref<engine::Button> DisclaimerNextButton;
  engine::Ref<engine::SceneObject> AboutThisAppPanel;
  engine::Ref<engine::SceneObject> DisclaimerPanel;
  engine::Ref<engine::SceneObject> LogoOsCenter;
  engine::Ref<engine::SceneObject> LogoMain;
  engine::Ref<engine::Image> LogoImage;
  std::vector<std::string> LogoOs;
  std::vector<engine::Ref<engine::SceneObject>> Shapes;
  float wiggleAngleThreshold = 5.0f;
  std::vector<glm::vec2> ShapeLocationsPostDisclaimer;
  std::vector<float> ShapeRotationsPostDisclaimer;
  std::vector<glm::vec2> ShapeLocationsForLaunchSplash;
  float logoFinalYPosition = 0.0f;
  bool shapesStartedAnimatingIn = false;
  bool stopWiggle = false;

  void OnTapMidSplash();
  void OnTapMidDisclaimer();
  // The about panel's next button: the onboarding prompt when one is due, else the swipe onboarding.
  void LoadOnBoardingPrompt();
  void AnimateShapesIn();
  void AnimateLogoUpAndDisplayFirstPrompt();
  void DisplayAboutThisApp();
  void DisplayDisclaimer();
  void FadeOutDisclaimer();
  void FadeOutLogo();
  void StartShapesWiggleWaggle();
  void RestartShapesWiggleWaggle();
  void WiggleShape(engine::SceneObject& shape);
  void WaggleShape(engine::SceneObject& shape);
  void SetAllShapeLocationsAndRotationsForLaunch();
  void SetAllShapeLocationsAndRotationsPostDisclaimer(float time);
  void SaveShapeLocationsForPostDisclaimer();
  void SaveShapeRotationsForPostDisclaimer();

  Phase CurrentPhase() const { return phase_; }

protected:
  void OnCreated() override;
  void OnFirstFrame() override;

private:
  engine::Routine WaitBeforeAnimatingShapesIn();
  engine::Routine WaitBeforeRemovingSplashScreen();
  engine::Routine RearrangeShapesAfterTimeout();
  engine::Routine FadeOutDisclaimerAfterTimeout();
  // Turns the shape about the screen axis by a random angle of [from, to] degrees over 1 to 4 s, then
  // runs the other half of the swing.
  void Swing(engine::SceneObject& shape, float from, float to, bool wiggle);
  float RandomBetween(float low, float high);

  engine::Ref<engine::SpriteAnimation> logoAnimation_;
  Phase phase_ = Phase::Intro;
  std::uint64_t fallbackState_ = 0x9E3779B97F4A7C15ull; // only without a device generator
};

std::string_view ToString(SplashScreenController::Phase phase);
// A UI element's turn about the screen axis in degrees, in (-180, 180].
float ScreenAxisDegrees(const engine::SceneObject& element);

} // namespace velmora
