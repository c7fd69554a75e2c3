/*
 * Runs an opening screen as a chain of timed routines, tweens and button presses. Creation binds
 * the scene's elements, records where the designer placed the logo and shapes, then moves them to
 * their starting places, so the saving has to come before the moving. From the first frame,
 * routines wait and start tweens, and the tweens' completion callbacks lead on to the next step.
 * The shapes' swinging is an endless chain of such callbacks that a shared stop flag breaks while
 * the shapes glide. The skip button stops the routines and enters the same chain at the logo's
 * rise.
 */
#include "onboarding/SplashScreenController.h"

#include "audio/AudioManager.h"
#include "core/AppServices.h"
#include "core/ApplicationManager.h"
#include "core/PreferenceKeys.h"
#include "engine/Ease.h"
#include "engine/SceneObject.h"
#include "engine/SpriteAnimation.h"
#include "engine/TweenSystem.h"
#include "engine/TweenTransform.h"
#include "engine/World.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "events/PromptModal.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/Random.h"
#include "platform/Services.h"
#include "ui/ViewManager.h"
#include "util/EnumNames.h"

#include <array>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <random>

namespace velmora {

namespace {

// The names stand in the declaration order of Phase, because the lookup goes by the enum's value.
// A phase inserted in the enum needs its name at the same place here.
constexpr std::array<std::string_view, 6> kPhaseNames = {"Intro",      "ShapesIn", "Rearranging",
                                                         "LogoRising", "About",    "Left"};
// Entry i is the starting place of shape i, in the order of the children of "Shapes".
constexpr std::array<glm::vec2, 5> kLaunchPositions = {
    glm::vec2(20, -30), glm::vec2(-75, -100), glm::vec2(-5, -5), glm::vec2(100, 200), glm::vec2(0, -200)};
constexpr float kShapesInDelay = 3.5f;
constexpr float kIntroSeconds = 6.0f;
constexpr float kRearrangeDelay = 4.0f;
constexpr float kRearrangeSeconds = 2.9f;
constexpr float kGrowSeconds = 2.0f;
constexpr float kLogoRiseSeconds = 1.0f;
constexpr float kDisclaimerFadeSeconds = 1.0f;
constexpr float kLogoFadeSeconds = 0.1f;
const glm::vec3 kScreenAxis(0.0f, 0.0f, 1.0f);

engine::UIRect* RectOf(engine::SceneObject* object) {
  return object ? object->GetComponent<engine::UIRect>() : nullptr;
}

void SetActive(const engine::Ref<engine::SceneObject>& object, bool active) {
  if (object)
    object->SetActive(active);
}

// Fades an image's opacity from 1 to 0, keeping its colour white.
void FadeImageOut(engine::TweenSystem& tweens, engine::Image* image, float seconds) {
  if (!image)
    return;
  // The tween's callback holds a Ref and tests it at each step, since the tween runs on after this
  // function has returned. The other tweens here follow the same pattern.
  engine::Ref<engine::Image> target(image);
  tweens.Value<float>(image->Object(), 1.0f, 0.0f, seconds, [target](const float& alpha) {
    if (target)
      target->color = glm::vec4(1.0f, 1.0f, 1.0f, alpha);
  });
}

} // namespace

std::string_view ToString(SplashScreenController::Phase phase) {
  return util::NameByValue(kPhaseNames, phase);
}

// Assumes a turn about z alone, where the quaternion is w = cos(a/2), z = sin(a/2), so the angle
// is twice atan2(z, w). Doubling can leave the half-open range: a quarter turn stored as w = z =
// -0.707 gives atan2 = -135, doubled -270, and the second loop brings it to 90.
float ScreenAxisDegrees(const engine::SceneObject& element) {
  const glm::quat& q = element.GetTransform().LocalRotation();
  float degrees = glm::degrees(2.0f * std::atan2(q.z, q.w));
  while (degrees > 180.0f)
    degrees -= 360.0f;
  while (degrees <= -180.0f)
    degrees += 360.0f;
  return degrees;
}

void SplashScreenController::OnCreated() {
  ViewController::OnCreated();
  TapToSkipButton = Bind<engine::Button>("TapToSkipButton");
  AboutThisAppNextButton = Bind<engine::Button>("AboutThisAppNextButton");
  DisclaimerNextButton = Bind<engine::Button>("DisclaimerNextButton");
  AboutThisAppPanel = Element("AboutThisAppPanel");
  DisclaimerPanel = Element("DisclaimerPanel");
  LogoOsCenter = Element("LogoOsCenter");
  LogoMain = Element("LogoMain");
  LogoImage = Bind<engine::Image>("LogoImage");
  if (engine::SceneObject* shapes = Element("Shapes"))
    for (engine::SceneObject* shape : shapes->Children())
      Shapes.emplace_back(shape);
  if (auto* animation = Bind<engine::SpriteAnimation>("LogoOsCenter")) {
    logoAnimation_ = animation;
    LogoOs = animation->Frames();
    engine::Ref<engine::Image> mark(Bind<engine::Image>("LogoOsCenter"));
    // The animation only steps through its frames. This handler puts the current one on the image
    // that shares the element.
    animation->FrameChanged.Subscribe(*this, [mark, animation = logoAnimation_](int) {
      if (mark && animation)
        mark->sprite = animation->CurrentFrame();
    });
  }
  // Without an audio manager or a configured track, splashSource stays null, and the start of
  // playback below is skipped.
  if (AudioManager* audio = AudioManager::FindInstance(); audio && !audio->splashScreenLoop.empty()) {
    splashScreenLoop = audio->splashScreenLoop;
    // The music lives on the splash, so it ends with it.
    auto& source = Object().AddComponent<engine::AudioSource>();
    source.SetGroup(platform::AudioGroup::Music);
    splashSource = &source;
  }

  // 2. Buttons.
  if (TapToSkipButton) {
    TapToSkipButton->onClick.Subscribe(this, [this] { OnTapMidSplash(); });
    SetButtonOnClickSFX(TapToSkipButton.Get());
    // Lets the button's image receive taps during the intro. AnimateLogoUpAndDisplayFirstPrompt
    // turns this off again together with the button.
    if (auto* image = TapToSkipButton->Object().GetComponent<engine::Image>())
      image->raycastTarget = true;
  }
  if (AboutThisAppNextButton) {
    AboutThisAppNextButton->onClick.Subscribe(this, [this] { LoadOnBoardingPrompt(); });
    SetButtonOnClickSFX(AboutThisAppNextButton.Get());
  }
  if (DisclaimerNextButton) {
    DisclaimerNextButton->onClick.Subscribe(this, [this] { OnTapMidDisclaimer(); });
    SetButtonOnClickSFX(DisclaimerNextButton.Get());
  }
  // 3. Both panels wait for their moment.
  SetActive(AboutThisAppPanel, false);
  SetActive(DisclaimerPanel, false);
  // 4. The logo starts low and rises to its designed height later.
  engine::UIRect* logo = RectOf(LogoMain.Get());
  if (!logo)
    return;
  // Keeps the designed height as the target of the later rise. Subtracting it from itself puts the
  // logo at y = 0: a design of y = 300 gives 300 - 300 = 0, and the tween later returns it to 300.
  logoFinalYPosition = logo->anchoredPosition.y;
  logo->anchoredPosition.y -= logoFinalYPosition;
  // 5.-7. The shapes' places: launch, and the designed ones to glide back to.
  ShapeLocationsForLaunchSplash.assign(kLaunchPositions.begin(), kLaunchPositions.end());
  // Both saves must run before the launch layout below, which overwrites the same positions and
  // rotations. Swapped, the shapes would glide back to their launch places.
  SaveShapeLocationsForPostDisclaimer();
  SaveShapeRotationsForPostDisclaimer();
  SetAllShapeLocationsAndRotationsForLaunch();
  // 8. Music.
  if (splashSource && !splashScreenLoop.empty()) {
    splashSource->SetVolume(audioSourceMaxVolume);
    splashSource->SetClip(splashScreenLoop);
    splashSource->SetLoop(true);
    splashSource->Play();
  }
  // 9. The shapes grow in from nothing.
  if (Shapes.empty())
    return;
  // Scale 0 hides the shapes until AnimateShapesIn grows them to 1, so they can already stand at
  // their launch places.
  for (const auto& shape : Shapes)
    if (shape)
      shape->GetTransform().SetLocalScale(glm::vec3(0.0f));
  // 10. The disclaimer's words.
  if (DisclaimerPanel)
    if (auto* words = DisclaimerPanel->GetComponentInChildren<engine::Text>(true))
      words->text = kDisclaimerText;
}

// With no taps the timeline in seconds is: disclaimer at 0, shapes growing from 3.5 to 5.5,
// gliding from 4.0 to 6.9, logo rising from 6.0 to 7.0, about panel at 7.0. The growth and the
// glide overlap, which works because one changes scale and opacity and the other position and
// rotation.
void SplashScreenController::OnFirstFrame() {
  if (logoAnimation_) {
    logoAnimation_->SetLoops(2);
    logoAnimation_->Play();
  }
  StartRoutine(WaitBeforeAnimatingShapesIn());
  StartRoutine(WaitBeforeRemovingSplashScreen());
}

engine::Routine SplashScreenController::WaitBeforeAnimatingShapesIn() {
  co_await engine::WaitSeconds(kShapesInDelay);
  AnimateShapesIn();
}

// Showing the disclaimer also starts the shapes' rearranging countdown, so the 6 s here and the 4
// s there count from the same moment.
engine::Routine SplashScreenController::WaitBeforeRemovingSplashScreen() {
  DisplayDisclaimer();
  co_await engine::WaitSeconds(kIntroSeconds);
  AnimateLogoUpAndDisplayFirstPrompt();
}

engine::Routine SplashScreenController::RearrangeShapesAfterTimeout() {
  // Set before the wait, not after it, so that no swing can begin ahead of the glide. The growth
  // ends at about 5.5 s, in the middle of the glide, and its callback then finds the flag set.
  // RestartShapesWiggleWaggle clears it when a glide ends.
  stopWiggle = true;
  co_await engine::WaitSeconds(kRearrangeDelay);
  phase_ = Phase::Rearranging;
  SetAllShapeLocationsAndRotationsPostDisclaimer(kRearrangeSeconds);
}

engine::Routine SplashScreenController::FadeOutDisclaimerAfterTimeout() {
  FadeOutDisclaimer();
  co_await engine::WaitSeconds(kDisclaimerFadeSeconds);
}

void SplashScreenController::DisplayDisclaimer() {
  SetActive(AboutThisAppPanel, false);
  SetActive(DisclaimerPanel, true);
  StartRoutine(RearrangeShapesAfterTimeout());
}

// Both the timer and a skip tap lead here, and the flag lets the growth start just once. The phase
// moves on only from Intro, so a later phase is not set back.
void SplashScreenController::AnimateShapesIn() {
  if (shapesStartedAnimatingIn)
    return;
  shapesStartedAnimatingIn = true;
  if (phase_ == Phase::Intro)
    phase_ = Phase::ShapesIn;
  engine::TweenSystem& tweens = GetWorld().Tweens();
  for (const auto& ref : Shapes) {
    engine::SceneObject* shape = ref.Get();
    if (!shape)
      continue;
    // Position is left alone here, so the glide can run at the same time. Each shape's completion
    // starts the swing for the whole set, not just for itself.
    engine::TweenLocalScale(*shape, glm::vec3(1.0f), kGrowSeconds)
        .SetEase(engine::Ease::Spring)
        .OnComplete([this] { StartShapesWiggleWaggle(); });
    engine::Ref<engine::Image> image(shape->GetComponent<engine::Image>());
    tweens
        .Value<float>(*shape, 0.0f, 1.0f, kGrowSeconds,
                      [image](const float& alpha) {
                        if (image)
                          image->color = glm::vec4(1.0f, 1.0f, 1.0f, alpha);
                      })
        .SetEase(engine::Ease::OutSine);
  }
}

void SplashScreenController::StartShapesWiggleWaggle() {
  for (const auto& shape : Shapes)
    if (shape)
      WiggleShape(*shape);
}

void SplashScreenController::RestartShapesWiggleWaggle() {
  stopWiggle = false;
  StartShapesWiggleWaggle();
}

// Expects low <= high, as the standard distribution requires. Without a device generator each call
// seeds a fresh engine from a counter that then goes up by one, so successive calls use different
// seeds, yet the sequence repeats for every new controller.
float SplashScreenController::RandomBetween(float low, float high) {
  std::uniform_real_distribution<float> pick(low, high);
  if (platform::Random* random = GetWorld().Services().random.get())
    return pick(*random);
  std::mt19937_64 fallback(fallbackState_++);
  return pick(fallback);
}

void SplashScreenController::Swing(engine::SceneObject& shape, float from, float to, bool wiggle) {
  engine::TweenSystem& tweens = GetWorld().Tweens();
  // A set stop flag ends the chain for this shape: its tweens are cancelled and no successor is
  // scheduled.
  if (stopWiggle) {
    tweens.KillByOwner(&shape);
    return;
  }
  const float degrees = RandomBetween(from, to);
  const float seconds = RandomBetween(1.0f, 4.0f);
  engine::Ref<engine::SceneObject> target(&shape);
  engine::TweenRotateBy(shape, kScreenAxis, degrees, seconds)
      .SetEase(engine::Ease::InOutSine)
      .OnComplete([this, target, wiggle] {
        if (!target)
          return;
        // Several completions can each start a swing on the same shape. The first one to finish
        // drops the others here, before it starts its successor, so a single chain goes on.
        GetWorld().Tweens().KillByOwner(target.Get());
        if (wiggle)
          WaggleShape(*target);
        else
          WiggleShape(*target);
      });
}

// The swing's base is the rotation quaternion's z component itself, as the designed motion has it: a
// small number, so each swing turns by up to the threshold around a slowly drifting base.
void SplashScreenController::WiggleShape(engine::SceneObject& shape) {
  // With a threshold of 5 and an upright shape, b = 0 and the turn is between 0 and 5 degrees. If
  // it comes out as 4, z becomes sin(2 degrees), about 0.035, and WaggleShape then turns back by
  // an angle between -4.965 and 0.035.
  const float b = shape.GetTransform().LocalRotation().z;
  Swing(shape, b, b + wiggleAngleThreshold, true);
}

void SplashScreenController::WaggleShape(engine::SceneObject& shape) {
  const float b = shape.GetTransform().LocalRotation().z;
  Swing(shape, b - wiggleAngleThreshold, b, false);
}

// The glide reads entry i for shape i, so the saved lists line up with Shapes as long as each
// shape exists and has a UIRect.
void SplashScreenController::SaveShapeLocationsForPostDisclaimer() {
  for (const auto& shape : Shapes)
    if (engine::UIRect* rect = RectOf(shape.Get()))
      ShapeLocationsPostDisclaimer.push_back(rect->anchoredPosition);
}

void SplashScreenController::SaveShapeRotationsForPostDisclaimer() {
  for (const auto& shape : Shapes)
    if (shape)
      ShapeRotationsPostDisclaimer.push_back(ScreenAxisDegrees(*shape));
}

void SplashScreenController::SetAllShapeLocationsAndRotationsForLaunch() {
  // Stops at the shorter list. With the five launch places, a sixth shape would keep its designed
  // position and rotation.
  for (std::size_t i = 0; i < Shapes.size() && i < ShapeLocationsForLaunchSplash.size(); ++i) {
    engine::SceneObject* shape = Shapes[i].Get();
    if (engine::UIRect* rect = RectOf(shape))
      rect->anchoredPosition = ShapeLocationsForLaunchSplash[i];
    if (shape)
      shape->GetTransform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  }
}

void SplashScreenController::SetAllShapeLocationsAndRotationsPostDisclaimer(float time) {
  if (Shapes.empty())
    return;
  engine::TweenSystem& tweens = GetWorld().Tweens();
  for (std::size_t i = 0; i < Shapes.size(); ++i) {
    // Ends the whole pass, not just this shape, because the indices after it have no saved place
    // either.
    if (i >= ShapeLocationsPostDisclaimer.size() || i >= ShapeRotationsPostDisclaimer.size())
      return;
    engine::SceneObject* shape = Shapes[i].Get();
    engine::UIRect* rect = RectOf(shape);
    if (!rect)
      continue;
    engine::Ref<engine::UIRect> target(rect);
    // The glide belongs to the splash, not to the shape: a wiggle that stops cancels the shape's own
    // tweens (its turn included) while the glide goes on to its end.
    tweens
        .To<glm::vec2>(
            *this, [target] { return target ? target->anchoredPosition : glm::vec2(0.0f); },
            ShapeLocationsPostDisclaimer[i], time,
            [target](const glm::vec2& position) {
              if (target)
                target->anchoredPosition = position;
            })
        .SetEase(engine::Ease::Spring)
        .OnComplete([this] { RestartShapesWiggleWaggle(); });
    // This turn belongs to the shape, unlike the glide above, so a stopped swing can cut it short.
    // It takes the same time as the glide.
    engine::TweenLocalEulerAngles(*shape, glm::vec3(0.0f, 0.0f, ShapeRotationsPostDisclaimer[i]), time);
  }
}

// Reached from the intro timer or from a skip tap. Switching the skip button off first keeps a
// further tap from starting the rise again.
void SplashScreenController::AnimateLogoUpAndDisplayFirstPrompt() {
  phase_ = Phase::LogoRising;
  if (TapToSkipButton) {
    TapToSkipButton->SetInteractable(false);
    if (auto* image = TapToSkipButton->Object().GetComponent<engine::Image>())
      image->raycastTarget = false;
  }
  StartRoutine(FadeOutDisclaimerAfterTimeout());
  engine::UIRect* logo = RectOf(LogoMain.Get());
  // With no logo there is no tween whose completion could open the about panel, so it is opened
  // directly.
  if (!logo) {
    DisplayAboutThisApp();
    return;
  }
  engine::Ref<engine::UIRect> target(logo);
  GetWorld()
      .Tweens()
      .To<float>(
          *LogoMain, [target] { return target ? target->anchoredPosition.y : 0.0f; }, logoFinalYPosition,
          kLogoRiseSeconds,
          [target](const float& y) {
            if (target)
              target->anchoredPosition.y = y;
          })
      .SetEase(engine::Ease::InOutSine)
      .OnComplete([this] { DisplayAboutThisApp(); });
}

void SplashScreenController::DisplayAboutThisApp() {
  phase_ = Phase::About;
  SetActive(AboutThisAppPanel, true);
}

void SplashScreenController::FadeOutDisclaimer() {
  // Disabled at once, so the button takes no second press while the words fade.
  if (DisclaimerNextButton)
    DisclaimerNextButton->SetInteractable(false);
  if (!DisclaimerPanel)
    return;
  if (auto* words = DisclaimerPanel->GetComponentInChildren<engine::Text>(true)) {
    // The text's own red, green and blue are kept and only alpha is animated, whereas the image
    // fades write white.
    const glm::vec3 colour(words->color);
    engine::Ref<engine::Text> target(words);
    GetWorld()
        .Tweens()
        .Value<float>(words->Object(), 1.0f, 0.0f, kDisclaimerFadeSeconds,
                      [target, colour](const float& alpha) {
                        if (target)
                          target->color = glm::vec4(colour, alpha);
                      })
        .SetEase(engine::Ease::InOutSine)
        // The panel holds nothing else worth showing once its words are gone.
        .OnComplete([panel = DisclaimerPanel] { SetActive(panel, false); });
  }
  app::Log().Info("Fading out disclaimer");
}

void SplashScreenController::FadeOutLogo() {
  app::Log().Info("Fading out logo");
  engine::TweenSystem& tweens = GetWorld().Tweens();
  FadeImageOut(tweens, LogoImage.Get(), kLogoFadeSeconds);
  if (LogoOsCenter)
    FadeImageOut(tweens, LogoOsCenter->GetComponent<engine::Image>(), kLogoFadeSeconds);
}

void SplashScreenController::OnTapMidSplash() {
  // Stopping the routines comes first: a pending intro wait would otherwise run out later and
  // start the logo's rise a second time.
  StopAllRoutines();
  if (LogoOsCenter)
    GetWorld().Tweens().PauseByOwner(LogoOsCenter.Get());
  if (logoAnimation_)
    logoAnimation_->Stop();
  AnimateShapesIn();
  AnimateLogoUpAndDisplayFirstPrompt();
}

void SplashScreenController::OnTapMidDisclaimer() {
  StopAllRoutines();
  FadeOutDisclaimer();
}

// The modal needs three things: the application asks for it, it has not been shown yet, and the
// stored answer for event 0 is not 1. If one fails, the swipe onboarding opens. Marking the modal
// as shown sends a later call straight there while the mark stands.
void SplashScreenController::LoadOnBoardingPrompt() {
  phase_ = Phase::Left;
  FadeOutLogo();
  SetActive(AboutThisAppPanel, false);
  ApplicationManager& app = ApplicationManager::instance();
  if (app.shouldShowOnBoardPrompt && !app.isOpenAppPromotedShown &&
      app::Prefs().GetInt(prefs::EventPromptAnswered(0)) != 1) {
    ViewManager::instance().LoadPromptViewModal(PromptModal::ThumbsUpDownOnBoard, 0);
    app.isOpenAppPromotedShown = true;
    return;
  }
  app.OpenSwipeOnboarding();
}

} // namespace velmora
