// The quick-add picker in the application's main scene, operated with touches as a user would.

#include "support/AppFixture.h"
#include "support/FakeContentDelivery.h"

#include "ar/ARContentManager.h"
#include "ar/PlaceableModel.h"
#include "catalogue/AddressableManager.h"
#include "catalogue/ButtonQuickAdd.h"
#include "catalogue/QuickAddViewController.h"
#include "core/ApplicationManager.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEffect.h"
#include "engine/ui/UIRect.h"
#include "events/APIManager.h"
#include "platform/sim/SimNetwork.h"
#include "platform/sim/SimTouches.h"
#include "ui/ViewManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace velmora {
namespace {

using AppState = ApplicationManager::AppState;
using State = QuickAddState;
using platform::TouchPhase;

// Replaces the application's content delivery with a fake, so each test decides when a transfer
// reports progress and when it ends. Touches are fed in frame by frame, and the world moves on
// only when a test steps it.
class QuickAddPickerTest : public testing::AppFixture {
protected:
  void SetUp() override {
    AppFixture::SetUp();
    // mkdtemp overwrites the six X characters in place, so the pattern must be a writable string
    // and not a literal.
    std::string pattern = (std::filesystem::temp_directory_path() / "velmora-picker-XXXXXX").string();
    folder_ = ::mkdtemp(pattern.data());
    auto fake = std::make_unique<testing::FakeContentDelivery>(world->Dispatcher(), folder_);
    // Kept before ownership moves to the world. The pointer serves for steering the fake and is
    // valid only while the world holds that service.
    delivery = fake.get();
    world->Services().contentDelivery = std::move(fake);
    world->StepFrames(2); // the download manager initialises with it
    // Taps on a download icon depend on this flag, so a failed start is reported here and not as a
    // puzzling button state later.
    ASSERT_TRUE(AddressableManager::instance().isAddressableInitialized);
  }
  void TearDown() override {
    // The application goes first, because the content delivery in it was given this folder. The
    // removal reports through an error code, so a leftover file does not throw out of the
    // teardown.
    AppFixture::TearDown();
    std::error_code error;
    std::filesystem::remove_all(folder_, error);
  }

  // Returns the controller with the sheet at rest. Event data has to be set before the call,
  // because the featured buttons are filled while the picker opens.
  QuickAddViewController* OpenPicker() {
    ApplicationManager& app = ApplicationManager::instance();
    app.SetCurrentAppMode(ApplicationManager::AppMode::Gallery);
    app.OpenQuickAdd();
    world->StepFrames(40); // the first frames, the cache checks and the slide up
    return ViewManager::instance().GetUI_QuickAdd();
  }
  // Finds the button a user could touch now. During an event a featured monument has two buttons
  // with the same value, one of them hidden, so inactive ones are skipped.
  ButtonQuickAdd& Button(Monuments monument) {
    QuickAddViewController* picker = ViewManager::instance().GetUI_QuickAdd();
    for (const auto& button : picker->buttonQuickAdds)
      if (button && button->figureToSelect == monument && button->Object().ActiveInHierarchy())
        return *button;
    // Marks the test as failed without ending it. A reference must still be returned, so the first
    // button stands in, which needs a list that is not empty.
    ADD_FAILURE() << "no live button for " << ToString(monument);
    return *picker->buttonQuickAdds.front();
  }
  // The result is in screen coordinates, the same ones the simulated touches use. The element must
  // have a UIRect.
  static glm::vec2 Centre(const engine::SceneObject& element) {
    return element.GetComponent<engine::UIRect>()->ScreenRect().Centre();
  }
  // One touch with id 0 in one frame. Using the same id for each phase lets the phases count as
  // one finger.
  void Touch(glm::vec2 point, TouchPhase phase) {
    device->Touches().QueueFrame({{0, point, phase}});
    world->Step();
  }
  // Takes two frames, so anything that finishes within two frames may have changed before the tap
  // ends.
  void Tap(const engine::SceneObject& element) {
    Touch(Centre(element), TouchPhase::Began);
    Touch(Centre(element), TouchPhase::Ended);
  }
  // Down, still, and up in the first frame at which `seconds` have passed since the touch began.
  void Hold(const engine::SceneObject& element, double seconds) {
    // Read once, so the finger stays where it went down even if the element moves during the hold.
    const glm::vec2 point = Centre(element);
    Touch(point, TouchPhase::Began);
    // Counted from the frame of the touch at 60 frames a second. A hold of 1.4 s gives 84: 83
    // still frames follow, and the finger lifts in the 84th. Rounding keeps a product just under a
    // whole number from losing a frame.
    const std::int64_t release = world->Frame() + static_cast<std::int64_t>(std::llround(seconds * 60));
    while (world->Frame() + 1 < release)
      Touch(point, TouchPhase::Stationary);
    Touch(point, TouchPhase::Ended);
  }
  // Looks the button up afresh on each call, so the monument needs a visible button at that
  // moment.
  engine::SceneObject& PlusIcon(Monuments monument) { return Button(monument).plusIconButton->Object(); }

  std::filesystem::path folder_;
  testing::FakeContentDelivery* delivery = nullptr;
};

TEST_F(QuickAddPickerTest, OpensWithEveryCataloguedMonumentAndNoFeaturedSectionOutsideAnEvent) {
  QuickAddViewController* picker = OpenPicker();
  ASSERT_NE(picker, nullptr);
  EXPECT_EQ(picker->buttonQuickAdds.size(), 26u) << "23 monuments and 3 featured buttons";
  EXPECT_FALSE(picker->_ViewMonumentsContainer->ActiveInHierarchy());
  EXPECT_EQ(picker->_KeepExploringContainerHeader->text, "Set A Monument");
  // Zero is the resting position of the sheet, so the slide up has ended within the frames
  // OpenPicker steps.
  EXPECT_NEAR(picker->mainCanvas->GetComponent<engine::UIRect>()->anchoredPosition.y, 0.0f, 1e-3);
  EXPECT_EQ(Button(Monuments::Monument07).TitleText->text, "Casimir Oyelaran");
  EXPECT_EQ(Button(Monuments::Monument07).currentState, State::Undownloaded);
  EXPECT_EQ(Button(Monuments::Monument07).ShownIcon(), ButtonQuickAdd::ActionIcon::Download);
  // Without content the card itself cannot be chosen; only its icon responds, and that starts the
  // download.
  EXPECT_FALSE(Button(Monuments::Monument07).button->Interactable());
  // Monument01 has a built-in template, so it counts as present without a download.
  EXPECT_TRUE(Button(Monuments::Monument01).preLoaded);
}

// One duration and the mode it must lead to.
struct HoldCase {
  double seconds;
  bool entersDeleteMode;
};

// Joins the picker fixture with the parameter, so each duration starts from a freshly opened
// picker.
class HoldTest : public QuickAddPickerTest, public ::testing::WithParamInterface<HoldCase> {};

TEST_P(HoldTest, AShortHoldChoosesAndAFullHoldEntersDeleteMode) {
  QuickAddViewController* picker = OpenPicker();
  Hold(Button(Monuments::Monument01).Object(), GetParam().seconds);
  if (GetParam().entersDeleteMode) {
    EXPECT_EQ(picker->selectionMode, QuickAddSelectMode::DeleteMode);
    EXPECT_TRUE(picker->DeleteModeUniversal->ActiveInHierarchy());
    // The finger also lifts on the button it pressed, and that release must not count as a choice
    // once the hold has changed the mode.
    EXPECT_EQ(ARContentManager::instance().GetSelectedMonument(), Monuments::None)
        << "the release does nothing";
    // A built-in monument has nothing to delete: its button is greyed out.
    EXPECT_EQ(Button(Monuments::Monument01).currentState, State::Deletable);
    EXPECT_NE(Button(Monuments::Monument01).portraitImage->Object().GetComponent<engine::UIEffect>(),
              nullptr);
    // The rest describes the short hold, which chooses the monument.
    return;
  }
  EXPECT_EQ(picker->selectionMode, QuickAddSelectMode::AddToSceneMode);
  // The choice is recorded on the release, but the application state changes only after the sheet
  // has slid away, hence the frames stepped before the next check.
  EXPECT_EQ(ARContentManager::instance().GetSelectedMonument(), Monuments::Monument01);
  world->StepFrames(31); // the slide down
  EXPECT_EQ(ApplicationManager::instance().CurrentAppState, AppState::Placement);
}

// The two values close in on the limit from both sides: a release after 84 frames is still a tap,
// and one after 90 enters delete mode.
INSTANTIATE_TEST_SUITE_P(Holds, HoldTest, ::testing::Values(HoldCase{1.4, false}, HoldCase{1.5, true}));

TEST_F(QuickAddPickerTest, DownloadingShowsProgressAndAHoldNeverEntersDeleteMode) {
  QuickAddViewController* picker = OpenPicker();
  Tap(PlusIcon(Monuments::Monument07));
  ButtonQuickAdd& button = Button(Monuments::Monument07);
  EXPECT_EQ(button.currentState, State::Downloading);
  delivery->ReportProgress("monument07", 0.4f);
  // Lets the reported fraction reach the button, where 0.4 becomes both the ring's fill and the
  // text "40%".
  world->StepFrames(2);
  EXPECT_EQ(button.ProgressText->text, "40%");
  EXPECT_FLOAT_EQ(button.DownloadProgressImage->fillAmount, 0.4f);
  EXPECT_TRUE(button.DownloadProgressImage->Object().ActiveInHierarchy());

  // Two seconds are 120 frames, well past the 90 that switch the mode from a button that is not
  // downloading.
  Hold(button.Object(), 2.0);
  EXPECT_EQ(picker->selectionMode, QuickAddSelectMode::AddToSceneMode);

  delivery->EndTransfer("monument07", true);
  // The end of the transfer is not the end of the work: the template and the clip are loaded after
  // it, and the button turns ready once those are in.
  world->StepFrames(3);
  EXPECT_EQ(button.currentState, State::ReadyToAdd);
  EXPECT_EQ(button.ShownIcon(), ButtonQuickAdd::ActionIcon::Add);
  EXPECT_FALSE(button.DownloadProgressImage->Object().ActiveInHierarchy());
  EXPECT_TRUE(button.button->Interactable());
}

TEST_F(QuickAddPickerTest, CancellingShowsAbortingUntilTheTransferEnds) {
  OpenPicker();
  Tap(PlusIcon(Monuments::Monument07));
  // The same icon starts the download and, while it runs, cancels it.
  Tap(PlusIcon(Monuments::Monument07));
  ButtonQuickAdd& button = Button(Monuments::Monument07);
  EXPECT_EQ(button.currentState, State::Cancelled);
  EXPECT_EQ(button.ProgressText->text, "Aborting..");
  // The transfer ends successfully although it was cancelled. The cancel must win, so the content
  // may not be counted as downloaded.
  delivery->EndTransfer("monument07", true);
  world->StepFrames(3);
  EXPECT_EQ(button.currentState, State::Undownloaded);
  // Asks the manager as well as the button, because a correct look could hide a wrong record of
  // what is on the device.
  EXPECT_FALSE(AddressableManager::instance().hasMonumentBeenDownloaded(Monuments::Monument07));
}

// The look of a button whose download did not happen: the download icon to try again, no ring, no
// progress text, nothing left of "Aborting..".
void ExpectShowsUndownloaded(const ButtonQuickAdd& button) {
  EXPECT_EQ(button.currentState, State::Undownloaded);
  EXPECT_EQ(button.ShownIcon(), ButtonQuickAdd::ActionIcon::Download);
  EXPECT_FALSE(button.DownloadProgressImage->Object().ActiveInHierarchy());
  EXPECT_FALSE(button.ProgressText->Object().ActiveInHierarchy());
  // The manager must have dropped the download too; otherwise a new attempt could be taken for one
  // already running.
  EXPECT_FALSE(AddressableManager::instance().IsMonumentDownloading(button.figureToSelect));
}

// Each part uses a monument of its own, so what one failed attempt leaves behind cannot colour the
// next.
TEST_F(QuickAddPickerTest, EveryDownloadThatDoesNotHappenLeavesTheButtonUndownloaded) {
  OpenPicker();
  AddressableManager& downloads = AddressableManager::instance();

  // The traces share one scope and pile up, so a failure in the last part lists all four, its own
  // among them.
  SCOPED_TRACE("offline");
  device->Network().SetReachable(false);
  Tap(PlusIcon(Monuments::Monument07));
  // Checked straight after the tap, with no extra frames: the refusal offline is immediate.
  ExpectShowsUndownloaded(Button(Monuments::Monument07));
  // The later parts need the network again, or they would fail for this first reason.
  device->Network().SetReachable(true);

  SCOPED_TRACE("content system not ready");
  // Makes the fake hold back its answer, so the request made after the flag is cleared stays
  // pending.
  delivery->answerInitialize = false;
  downloads.isAddressableInitialized = false;
  Tap(PlusIcon(Monuments::Monument08));
  ExpectShowsUndownloaded(Button(Monuments::Monument08));
  // Answers the waiting request with success, which brings the content system back for the parts
  // below. It relies on a request having been made since the answers were held back.
  delivery->pendingInitializations.front()(true);

  SCOPED_TRACE("template and clip both fail to load");
  // The fake knows content by its lower-case label. With both sets filled the transfer itself
  // succeeds, and only the two loads after it fail.
  delivery->brokenTemplates.insert("monument09");
  delivery->missingClips.insert("monument09");
  Tap(PlusIcon(Monuments::Monument09));
  // Proves that the download really began; otherwise the final look would only show that nothing
  // had happened.
  ASSERT_EQ(Button(Monuments::Monument09).currentState, State::Downloading);
  delivery->EndTransfer("monument09", true);
  world->StepFrames(3);
  ExpectShowsUndownloaded(Button(Monuments::Monument09));

  SCOPED_TRACE("cancelled while both loads run, and both fail");
  delivery->brokenTemplates.insert("monument10");
  delivery->missingClips.insert("monument10");
  Tap(PlusIcon(Monuments::Monument10));
  delivery->EndTransfer("monument10", true);
  world->Step(); // the transfer's completion requests both loads
  // Called directly because a tap takes two frames, and the loads could be over by then. The
  // cancel has to land while both are still running.
  Button(Monuments::Monument10).OnPlusIconButtonClicked();
  ASSERT_EQ(Button(Monuments::Monument10).ProgressText->text, "Aborting..");
  world->StepFrames(3);
  ExpectShowsUndownloaded(Button(Monuments::Monument10));
}

TEST_F(QuickAddPickerTest, InDeleteModeADownloadingButtonKeepsItsProgressRingAndCancelIcon) {
  QuickAddViewController* picker = OpenPicker();
  Tap(PlusIcon(Monuments::Monument07));
  delivery->ReportProgress("monument07", 0.4f);
  world->StepFrames(2);
  // The hold is on a different button, since a downloading one does not enter delete mode.
  Hold(Button(Monuments::Monument01).Object(), 1.5);
  ASSERT_EQ(picker->selectionMode, QuickAddSelectMode::DeleteMode);

  ButtonQuickAdd& button = Button(Monuments::Monument07);
  EXPECT_EQ(button.currentState, State::Downloading);
  EXPECT_TRUE(button.DownloadProgressImage->Object().ActiveInHierarchy());
  EXPECT_TRUE(button.ProgressText->Object().ActiveInHierarchy());
  EXPECT_EQ(button.ProgressText->text, "40%");
  // Icons of monuments that are not on the device are hidden in this mode, but a running download
  // is the exception.
  EXPECT_TRUE(button.plusIconButton->Object().ActiveInHierarchy()) << "it can still be cancelled";
  Tap(PlusIcon(Monuments::Monument07));
  EXPECT_EQ(button.currentState, State::Cancelled);
}

TEST_F(QuickAddPickerTest, APlacedMonumentsButtonIsGreyedAgainWhenItsContentTurnsReady) {
  // Must be in the cache before the picker opens, because the check that finds it runs during the
  // opening frames.
  delivery->cached.insert("monument07");
  world->CreateObject("Monument07").AddComponent<PlaceableModel>().Monument = Monuments::Monument07;
  // The monument is entered both as an object in the scene and in the manager's list, as for one
  // that has been placed.
  ARContentManager::instance().spawnedMonuments.push_back(Monuments::Monument07);
  OpenPicker(); // greyed at its first frame, then the cache check finds it ready
  ButtonQuickAdd& button = Button(Monuments::Monument07);
  ASSERT_EQ(button.currentState, State::ReadyToAdd);
  // The content is ready, yet the card cannot be chosen. The change to ReadyToAdd would enable it,
  // so the greying has to be applied again after that change.
  EXPECT_FALSE(button.button->Interactable());
  EXPECT_FALSE(button.plusIconButton->Object().ActiveInHierarchy());
  const auto* effect = button.portraitImage->Object().GetComponent<engine::UIEffect>();
  ASSERT_NE(effect, nullptr);
  EXPECT_TRUE(effect->Enabled());
}

TEST_F(QuickAddPickerTest, DeleteModeDeletesDownloadedContentAndDoneRestoresTheList) {
  delivery->cached.insert("monument07");
  QuickAddViewController* picker = OpenPicker();
  ASSERT_EQ(Button(Monuments::Monument07).currentState, State::ReadyToAdd);
  // Switches the mode directly; the hold that normally leads here has its own test.
  picker->ChangeSelectMode(QuickAddSelectMode::DeleteMode);
  EXPECT_EQ(Button(Monuments::Monument07).ShownIcon(), ButtonQuickAdd::ActionIcon::Delete);
  EXPECT_FALSE(Button(Monuments::Monument09).plusIconButton->Object().ActiveInHierarchy())
      << "a monument that is not on the device has nothing to delete";

  Tap(PlusIcon(Monuments::Monument07));
  // The button is disabled at once and stays so while delete mode lasts. It offers a new download
  // only after Done.
  EXPECT_EQ(Button(Monuments::Monument07).currentState, State::Disabled);
  EXPECT_FALSE(delivery->cached.contains("monument07"));

  Tap(picker->DeleteModDoneButton->Object());
  world->StepFrames(3);
  EXPECT_EQ(picker->selectionMode, QuickAddSelectMode::AddToSceneMode);
  // The state is worked out again from what is on the device, and the content is gone by now.
  EXPECT_EQ(Button(Monuments::Monument07).currentState, State::Undownloaded);
}

TEST_F(QuickAddPickerTest, ChoosingAMonumentWithoutItsTemplateSelectsItButKeepsThePickerOpen) {
  OpenPicker();
  ButtonQuickAdd& button = Button(Monuments::Monument07);
  // Forces the look of a ready button while no template is loaded, the gap in which a user can
  // already tap it.
  button.SetButtonIcon(State::ReadyToAdd); // as a 100 % progress report would, before the loads end
  Tap(PlusIcon(Monuments::Monument07));
  // Longer than the 31 frames after which other tests find the sheet gone, so a picker that
  // wrongly closed would have left this state.
  world->StepFrames(40);
  EXPECT_EQ(ARContentManager::instance().GetSelectedMonument(), Monuments::Monument07);
  EXPECT_EQ(ApplicationManager::instance().CurrentAppState, AppState::QuickAdd);
}

TEST_F(QuickAddPickerTest, AnAlreadyPlacedMonumentOpensGreyedOut) {
  // Only the object in the scene marks the monument as placed here; the manager's list of spawned
  // monuments is left alone.
  world->CreateObject("Monument01").AddComponent<PlaceableModel>().Monument = Monuments::Monument01;
  OpenPicker();
  ButtonQuickAdd& button = Button(Monuments::Monument01);
  EXPECT_FALSE(button.button->Interactable());
  EXPECT_FALSE(button.plusIconButton->Object().ActiveInHierarchy());
  const auto* effect = button.portraitImage->Object().GetComponent<engine::UIEffect>();
  ASSERT_NE(effect, nullptr);
  EXPECT_TRUE(effect->Enabled());
  EXPECT_EQ(effect->effectMode, engine::UIEffect::EffectMode::Grayscale);
  EXPECT_FLOAT_EQ(effect->effectFactor, 0.9f);
  // A second button shows that the greying follows the monument and does not cover the whole list.
  EXPECT_TRUE(Button(Monuments::Monument02).button->Interactable());
}

TEST_F(QuickAddPickerTest, TheBackgroundSlidesTheSheetDownAndReturnsHome) {
  QuickAddViewController* picker = OpenPicker();
  // Above the sheet, where only the background is.
  const engine::Rect2D area = picker->backgroundbutton->Object().GetComponent<engine::UIRect>()->ScreenRect();
  // Screen y grows upwards, so 50 below the top edge lies near the top of the screen. The centre
  // of the background, where Tap would press, is no use because the sheet covers it.
  const glm::vec2 above{(area.min.x + area.max.x) / 2, area.max.y - 50};
  Touch(above, TouchPhase::Began);
  Touch(above, TouchPhase::Ended);
  // The return to Home waits for the slide down, just as choosing a monument does.
  world->StepFrames(31);
  EXPECT_EQ(ApplicationManager::instance().CurrentAppState, AppState::Home);
}

TEST_F(QuickAddPickerTest, FeaturedButtonsFollowTheEventAndTheirLabelFollowsTheMonumentShown) {
  APIManager& api = APIManager::instance();
  api.isEventCurrentlyHappening = true;
  // Two names for three featured buttons, so the last one stays without a monument.
  api.EventFeaturedMonument = {"Monument12", "Monument01"};
  QuickAddViewController* picker = OpenPicker();
  ASSERT_EQ(picker->EventFeaturedMonumentList.size(), 3u);
  ButtonQuickAdd& first = *picker->EventFeaturedMonumentList[0];
  EXPECT_EQ(first.figureToSelect, Monuments::Monument12);
  // The label must change together with the monument, because the download is requested by label
  // and an old one would fetch other content.
  EXPECT_EQ(first.AssetLabel(), "monument12");
  EXPECT_TRUE(picker->EventFeaturedMonumentList[1]->preLoaded);
  EXPECT_EQ(picker->EventFeaturedMonumentList[2]->figureToSelect, Monuments::None)
      << "more buttons than names";
  EXPECT_FALSE(picker->EventFeaturedMonumentList[2]->Object().ActiveSelf()) << "no blank card";
  EXPECT_TRUE(picker->EventFeaturedMonumentList[1]->Object().ActiveSelf());
  EXPECT_EQ(picker->_KeepExploringContainerHeader->text, "Keep Exploring");
  // Shown once: the list's own button for a featured monument is hidden.
  for (const auto& button : picker->buttonQuickAdds) {
    // Comparing the pointers leaves out the featured button itself, which carries the same
    // monument and must stay visible.
    if (button->figureToSelect == Monuments::Monument12 && button != picker->EventFeaturedMonumentList[0]) {
      EXPECT_FALSE(button->Object().ActiveSelf());
    }
  }
  // An undownloaded featured monument downloads by itself, under its own label.
  EXPECT_NE(delivery->Running("monument12"), nullptr);
  // Concerns the event's picture, which this test does not provide, and not the content of the
  // monument.
  EXPECT_TRUE(Logged("featured image has not been downloaded"));
}

TEST_F(QuickAddPickerTest, UnusedFeaturedCardsAreHiddenInTheFrameThePickerOpens) {
  APIManager& api = APIManager::instance();
  api.isEventCurrentlyHappening = true;
  api.EventFeaturedMonument = {"Monument12", "Monument01"};
  ApplicationManager::instance().SetCurrentAppMode(ApplicationManager::AppMode::Gallery);
  // OpenPicker is avoided because it steps frames. Here no frame runs between opening and
  // checking, so the cards must be filled and hidden during the opening call itself.
  ApplicationManager::instance().OpenQuickAdd(); // that frame is drawn before the picker's first frame
  QuickAddViewController* picker = ViewManager::instance().GetUI_QuickAdd();
  ASSERT_NE(picker, nullptr);
  ASSERT_EQ(picker->EventFeaturedMonumentList.size(), 3u);
  EXPECT_TRUE(picker->EventFeaturedMonumentList[1]->Object().ActiveSelf());
  EXPECT_FALSE(picker->EventFeaturedMonumentList[2]->Object().ActiveSelf()) << "a blank third card";
  for (const auto& button : picker->buttonQuickAdds)
    if (button->figureToSelect == Monuments::Monument01 && button != picker->EventFeaturedMonumentList[1])
      EXPECT_FALSE(button->Object().ActiveSelf()) << "the list's own button of a featured monument";
}

TEST_F(QuickAddPickerTest, TheDownloadedHeroPictureIsShownWholeAndOpaque) {
  APIManager& api = APIManager::instance();
  api.isEventCurrentlyHappening = true;
  api.EventFeaturedMonument = {"Monument12"};
  api.featCopy = "Featured tonight";
  // Must come before the copy below, because the local path of the picture is asked for right
  // after it and serves as the target.
  api.SetCurrentEventPath(folder_.string());
  std::filesystem::copy_file(std::filesystem::path(VELMORA_CONTENT_DIR) / "filestore" / "hero.png",
                             api.GetHeroImageLocalPath());
  QuickAddViewController* picker = OpenPicker();
  ASSERT_NE(picker, nullptr);
  const ButtonQuickAdd& first = *picker->EventFeaturedMonumentList[0];
  // Both references may be unset on a button, so they are checked before they are used.
  ASSERT_TRUE(first.FeatCopyText && first.FeatImage);
  EXPECT_EQ(first.FeatCopyText->text, "Featured tonight");
  EXPECT_EQ(first.FeatImage->sprite, api.GetHeroImageLocalPath());
  // A sprite is multiplied by the colour, so full white shows the picture unchanged.
  EXPECT_EQ(first.FeatImage->color, glm::vec4(1.0f)) << "not the empty panel's faint tint";
  // The counterpart of the test without a picture, which expects this message.
  EXPECT_FALSE(Logged("featured image has not been downloaded"));
}

TEST_F(QuickAddPickerTest, OpeningThePickerAgainShowsTheEventsCurrentFeaturedMonuments) {
  APIManager& api = APIManager::instance();
  api.isEventCurrentlyHappening = true;
  api.EventFeaturedMonument = {"Monument12"};
  // The first opening fills the buttons with Monument12, which must not survive the second.
  OpenPicker();
  api.EventFeaturedMonument = {"Monument13", "Monument14"};
  QuickAddViewController* picker = OpenPicker(); // over the open one
  ASSERT_NE(picker, nullptr);
  // The returned controller has to be the live one, not a picker that is about to be removed.
  EXPECT_FALSE(picker->Object().IsPendingDestroy());
  EXPECT_EQ(picker->EventFeaturedMonumentList[0]->figureToSelect, Monuments::Monument13);
  EXPECT_EQ(picker->EventFeaturedMonumentList[1]->figureToSelect, Monuments::Monument14);
  // The log text runs straight into the name without a space, and the search must match it that
  // way.
  EXPECT_TRUE(Logged("Load Featured MonumentMonument14"));
}

TEST_F(QuickAddPickerTest, AFeaturedNameThatIsNoMonumentEndsTheFeaturedSetUpThere) {
  APIManager& api = APIManager::instance();
  api.isEventCurrentlyHappening = true;
  // The bad name stands between two good ones, so the test can tell stopping at it from skipping
  // it.
  api.EventFeaturedMonument = {"Monument12", "NotAMonument", "Monument01"};
  api.featCopy = "Spring at the village";
  QuickAddViewController* picker = OpenPicker();
  ASSERT_NE(picker, nullptr);
  ASSERT_EQ(picker->EventFeaturedMonumentList.size(), 3u);
  EXPECT_EQ(picker->EventFeaturedMonumentList[0]->figureToSelect, Monuments::Monument12);
  EXPECT_TRUE(Logged("\"NotAMonument\" is not a monument name"));
  // The refused button and the ones after it keep their authored monument (none).
  EXPECT_EQ(picker->EventFeaturedMonumentList[1]->figureToSelect, Monuments::None);
  // "Monument01" is a valid name, yet it is not applied, because the set-up ends at the name
  // before it.
  EXPECT_EQ(picker->EventFeaturedMonumentList[2]->figureToSelect, Monuments::None);
  EXPECT_TRUE(Logged("Load Featured MonumentMonument12"));
  EXPECT_FALSE(Logged("Load Featured MonumentMonument01"));
  ASSERT_TRUE(picker->EventFeaturedMonumentList[0]->FeatCopyText);
  // The copy is set only after all names have been accepted, so even the first button, which did
  // get its monument, keeps its authored text.
  EXPECT_NE(picker->EventFeaturedMonumentList[0]->FeatCopyText->text, api.featCopy);
  // The message comes from the picture step. Its absence shows that the step was not reached,
  // although no picture exists here.
  EXPECT_FALSE(Logged("featured image has not been downloaded")) << "copy and picture are not set";
  // The picker itself opens as usual.
  EXPECT_EQ(picker->_KeepExploringContainerHeader->text, "Keep Exploring");
  // The sheet still slides up fully, so a bad name costs the featured section and not the picker.
  EXPECT_NEAR(picker->mainCanvas->GetComponent<engine::UIRect>()->anchoredPosition.y, 0.0f, 1e-3);
}

} // namespace
} // namespace velmora
