/*
 * Exercises the browse card that presents one monument's record: which sub-cards it builds, where
 * links lead, how narration, swiping, fading and font sizes behave, and how it closes or changes
 * monument. The fixture's Open yields the card; the tests then press elements found by name,
 * advance frames and read the resulting fields. Records, device mode and screen size are set
 * before Open, so that the card is built from them. Opened links and counted events are collected
 * as text and compared. Slides, fades and narration need frames to pass, while presses and swipes
 * are checked at once.
 */
#include "catalogue/BrowseFixture.h"

#include "catalogue/AddressableManager.h"
#include "catalogue/ButtonBrowseFigureSelect.h"
#include "catalogue/GetInvolvedModuleController.h"
#include "catalogue/OuterBrowseController.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollArea.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "onboarding/TutorialStates.h"
#include "onboarding/TutorialViewController.h"
#include "platform/sim/SimBrowser.h"
#include "records/AnalyticsManager.h"
#include "ui/SideSwipe.h"

#include <gmock/gmock.h>

namespace velmora {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using AppMode = ApplicationManager::AppMode;
using AppState = ApplicationManager::AppState;

class BrowseCard : public testing::BrowseFixture {
protected:
  // Positions follow the order of contentChildren, so a gap or a misplaced sub-card shows up as a
  // wrong number at its index.
  std::vector<float> CardPositions() {
    std::vector<float> x;
    for (const auto& card : Card()->sideSwipecontroller->contentChildren)
      x.push_back(card->GetComponent<engine::UIRect>()->anchoredPosition.x);
    return x;
  }
  // Addresses in the order they were opened, gathered over the whole test and not emptied between
  // steps.
  const std::vector<std::string>& Opened() { return device->Browser().Opened(); }
  // Hides the inherited Press, hence the qualified call inside. A failed ASSERT returns from this
  // helper only, and the test that called it goes on.
  void Press(std::string_view name) {
    engine::SceneObject* element = CardElement(name);
    ASSERT_NE(element, nullptr) << name;
    ShellFixture::Press(element->GetComponent<engine::Button>());
  }
  // A copy taken at the call; ask again after further actions.
  std::vector<std::string> Analytics() { return AnalyticsManager::instance().SentEvents(); }
};

TEST_F(BrowseCard, OpensAtHalfWithEverySubCardOfAFullRecordAndTheOuterBarStays) {
  BrowseViewController& card = Open(Monuments::Monument01);
  EXPECT_THAT(card.SubCardNames(), ElementsAre("Biography", "Artifact1", "Artifact2", "Zoomin", "Playlist",
                                               "ExtendLearning", "GetInvolved"));
  // Half open means moved down by half the canvas height: a canvas 2400 high would give -1200.
  EXPECT_FLOAT_EQ(card.TweenCanvas->anchoredPosition.y, -0.5f * card.masterCanvas->Size().y);
  EXPECT_EQ(card.cardHeaderText->text, "Amara Lindqvist-Oduya");
  ASSERT_NE(Views().GetUI_BrowseOuter(), nullptr) << "opening the card must not take the outer bar";
  EXPECT_FALSE(Views().GetUI_BrowseOuter()->Object().IsPendingDestroy());
  EXPECT_TRUE(Player().isPlaying);
}

TEST_F(BrowseCard, ARecordWithOnlyABiographyAndModulesShowsTwoSubCardsWithNoGap) {
  RewriteRecord(Monuments::Monument15, {{"_getInvolvedList",
                                         {{{"Header", "Join the archive"},
                                           {"LogoImage", ""},
                                           {"BodyText", "Help."},
                                           {"Link", "https://velmora.example.org/join"}}}}});
  BrowseViewController& card = Open(Monuments::Monument15);
  EXPECT_THAT(card.SubCardNames(), ElementsAre("Biography", "GetInvolved"));
  // GetInvolved moves up to index 1, one card width from the start, instead of keeping the place
  // it has in a full record. The dots count the sub-cards shown, not the possible seven.
  EXPECT_THAT(CardPositions(), ElementsAre(0.0f, card.subCardWidth));
  EXPECT_EQ(card.sideSwipecontroller->progressDots.size(), 2u);
  ASSERT_EQ(card.GetInvolvedModuleList.size(), 1u);
  card.GetInvolvedModuleList[0]->_learnMoreButton->Press();
  EXPECT_THAT(Opened(), ElementsAre("https://velmora.example.org/join"));
}

TEST_F(BrowseCard, ATieInRecordWithAnEmptyPlaylistKeepsThePartnerPlaylistCard) {
  BrowseViewController& card = Open(Monuments::Monument16);
  EXPECT_THAT(card.SubCardNames(), ElementsAre("Biography", "Playlist", "ExtendLearning", "GetInvolved"));
  EXPECT_EQ(CardElement("playlistTitle")->GetComponent<engine::Text>()->text, "Corvane Playlist");
  // The sub-card is kept with the partner's title and one child in its list. The listening title,
  // which has no entries below it, is hidden instead.
  EXPECT_EQ(CardElement("playlistList")->Children().size(), 1u);
  EXPECT_TRUE(Shown("partnerLogo"));
  EXPECT_FALSE(Shown("listeningTitle")) << "no listening entries: its title is hidden";
}

TEST_F(BrowseCard, AnOrdinaryPlaylistListsArtistAndSongAndOpensItsLink) {
  Open(Monuments::Monument01);
  EXPECT_EQ(CardElement("playlistTitle")->GetComponent<engine::Text>()->text, "Amara's Playlist");
  const auto& entries = CardElement("playlistList")->Children();
  ASSERT_EQ(entries.size(), 3u);
  // Artist and song share one rich text: the artist in bold with the colon inside the tags, then
  // the song.
  EXPECT_EQ(entries[0]->GetComponentInChildren<engine::Text>()->text, "<b>Mira Okafor:</b> Lamplighter");
  Press("playlistButton");
  EXPECT_THAT(Opened(), ElementsAre("https://music.example.com/playlist/velmora-monument01"));
  EXPECT_FALSE(Shown("partnerLogo"));
}

TEST_F(BrowseCard, OnAnExhibitionDeviceLinksBecomeQrCodes) {
  // Both values are set before Open. The build mode alone does not make an exhibition device: a
  // later test keeps QUON and takes Gallery as the ordinary case.
  App().CurrentBuildMode = ApplicationManager::BuildMode::QUON;
  App().CurrentAppMode = AppMode::GoogleCloudAnchor;
  Open(Monuments::Monument01);
  EXPECT_TRUE(Shown("artifact1QR"));
  EXPECT_FALSE(Shown("artifact1LinkButton"));
  EXPECT_FALSE(Shown("artifact1Magnifier"));
  // Elsewhere the picture opens the link, so here it must stop reacting, along with the hidden
  // button and magnifier.
  EXPECT_FALSE(CardElement("artifact1Picture")->GetComponent<engine::Button>()->IsInteractable());
  // The first reading entry has a link and no QR code: neither button nor QR image.
  engine::SceneObject* reading = CardElement("readingList")->Children().at(0);
  EXPECT_FALSE(reading->FindDescendant("button")->ActiveSelf());
  EXPECT_FALSE(reading->FindDescendant("QR_Code")->ActiveSelf());
  engine::SceneObject* second = CardElement("readingList")->Children().at(1);
  EXPECT_TRUE(second->FindDescendant("QR_Code")->ActiveSelf());
}

TEST_F(BrowseCard, ElsewhereLinksAreButtonsAndThePictureOpensTheLinkToo) {
  Open(Monuments::Monument01);
  EXPECT_TRUE(Shown("artifact1LinkButton"));
  EXPECT_TRUE(Shown("artifact1Magnifier"));
  EXPECT_FALSE(Shown("artifact1QR"));
  Press("artifact1Picture");
  Press("artifact1Magnifier");
  // The same address twice, once per press: picture and magnifier are two ways to one link.
  EXPECT_THAT(Opened(), ElementsAre("https://velmora.example.org/artifacts/monument01-1",
                                    "https://velmora.example.org/artifacts/monument01-1"));
  engine::SceneObject* reading = CardElement("readingList")->Children().at(0);
  EXPECT_TRUE(reading->FindDescendant("button")->ActiveSelf());
  EXPECT_FALSE(reading->FindDescendant("QR_Code")->ActiveSelf());
}

TEST_F(BrowseCard, AnArtifactWithoutALinkShowsNoButtonsNorQrOnEitherDevice) {
  RewriteRecord(Monuments::Monument01, {{"_artifactLink1", ""}, {"_artifactLink2", ""}});
  for (const bool exhibition : {false, true}) {
    // QUON in both passes; the application mode makes the difference.
    App().CurrentBuildMode = ApplicationManager::BuildMode::QUON;
    App().CurrentAppMode = exhibition ? AppMode::GoogleCloudAnchor : AppMode::Gallery;
    Open(Monuments::Monument01);
    for (const char* name : {"artifact1LinkButton", "artifact1Magnifier", "artifact1QR",
                             "artifact2LinkButton", "artifact2Magnifier", "artifact2QR"})
      EXPECT_FALSE(Shown(name)) << name << (exhibition ? " on an exhibition device" : "");
    // Unloaded and given a frame, so that the second pass opens a new card under the other mode.
    Views().UnloadBrowseView();
    Frames(1);
  }
}

TEST_F(BrowseCard, OnlyWebAddressesOpenAndThePortalIsCounted) {
  RewriteRecord(Monuments::Monument01,
                {{"_artifactLink1", "javascript:alert(1)"}, {"_artifactLink2", "file:///etc/passwd"}});
  BrowseViewController& card = Open(Monuments::Monument01);
  // The scheme of the address decides, even for links that come from the record: the javascript
  // and the file address are not opened, while the https ones below are.
  Press("artifact1LinkButton");
  Press("artifact2LinkButton");
  EXPECT_TRUE(Opened().empty());
  EXPECT_TRUE(Logged("Not a web address, not opened: javascript:alert(1)"));
  card.Openlink("https://velmora.example.org/x");
  EXPECT_THAT(Analytics(), ::testing::Not(::testing::Contains("visit_webportal_total")));
  // The event names the monument whose card is open, Monument01, not the monument09 in the
  // address. The ordinary web address before it opened without being counted as a portal visit.
  card.Openlink("https://vevevivorurodu.example.org/figures/monument09");
  EXPECT_THAT(Analytics(), ::testing::Contains("visit_webportal_via_Monument01"));
  // Two, not four: the pressed links were refused and did not reach the browser.
  EXPECT_EQ(Opened().size(), 2u);
}

TEST_F(BrowseCard, TheBiographyLinkOfThePortalOpensFromThePortrait) {
  Open(Monuments::Monument09);
  Press("bioPortrait");
  EXPECT_THAT(Opened(), ElementsAre("https://vevevivorurodu.example.org/figures/monument09"));
  // The portal visit and the opening of the biography are separate events, and both are expected.
  EXPECT_THAT(Analytics(), ::testing::Contains("visit_webportal_via_Monument09"));
  EXPECT_THAT(Analytics(), ::testing::Contains("user_open_bio_Monument09"));
}

// The two halves reach the placeholder by different ways, once as the downloaded clip and once as
// the fallback for a missing one. Whether AudioDictionary has an entry therefore cannot decide if
// the player is shown.
TEST_F(BrowseCard, ANarrationlessMonumentHidesThePlayerWhetherDownloadedOrNot) {
  // Downloaded with the placeholder clip in its bundle.
  AddressableManager::instance().AudioDictionary[Monuments::Monument12] = App().DefaultPlaceholderAudio;
  Open(Monuments::Monument12);
  EXPECT_FALSE(Shown("audioPlayerContainer"));
  EXPECT_TRUE(Logged("Turn off audio ui"));
  Views().UnloadBrowseView();
  Frames(1);
  // No clip at all: the placeholder is given, and the player stays hidden.
  Open(Monuments::Monument15);
  EXPECT_FALSE(Shown("audioPlayerContainer"));
  EXPECT_EQ(Player()._narrationSource->Clip().filename(), "NoNarration.ogg");
}

TEST_F(BrowseCard, ThePlaceholderClipIsTheContentsOwn) {
  // The name carries no extension, while the path does; the narration test compares the file name
  // with its extension.
  EXPECT_EQ(App().DefaultPlaceholderAudio.name, "NoNarration");
  EXPECT_EQ(App().DefaultPlaceholderAudio.path, "audio/NoNarration.ogg");
}

TEST_F(BrowseCard, DeselectingSlidesTheCardDownAndReturnsHomeWithThePostPlacementHint) {
  App().SetCurrentAppMode(AppMode::Gallery);
  BrowseViewController& card = Open(Monuments::Monument01);
  Ar().SetSelectedMonument(Monuments::None);
  Frames(2);
  EXPECT_TRUE(card.isTweening);
  // The application state changes when the slide has ended, not when the monument is deselected.
  EXPECT_EQ(App().CurrentAppState, AppState::Browse) << "still sliding";
  // After these frames the card is gone, so the reference taken from Open must not be used any
  // more.
  Frames(20);
  EXPECT_EQ(App().CurrentAppState, AppState::Home);
  EXPECT_EQ(Card(), nullptr);
  ASSERT_NE(Views().GetUI_Tutorial(), nullptr);
  EXPECT_EQ(Views().GetUI_Tutorial()->currentState, TutorialStates::PostPlacement);
}

TEST_F(BrowseCard, ReopeningAMonumentHeardBeforeWaitsPausedWhereItStopped) {
  Open(Monuments::Monument01);
  EXPECT_TRUE(Player().isPlaying);
  // Stored every frame; the card's step runs before the source's, so it lags a frame at most.
  const float heard = Ar().MonumentAudioPlaceInBio.at(Monuments::Monument01);
  EXPECT_NEAR(heard, Player().GetTime(), world->DeltaTime() + 1e-4);
  // Far enough from zero that resuming can be told from starting over, which the last check bounds
  // at 0.1 seconds.
  ASSERT_GT(heard, 0.3f);
  App().OpenHome();
  Frames(2);
  Open(Monuments::Monument01, 3);
  EXPECT_FALSE(Player().isPlaying);
  EXPECT_NEAR(Player().GetTime(), heard, 1e-4);
  // The slider holds the share heard, not seconds: 0.5 seconds of a 10 second clip would be 0.05.
  // It has to be placed although nothing is playing.
  EXPECT_NEAR(Player().timeSlider->Value(), heard / Player().audioLength, 1e-4);
  // Another monument, never heard, plays from the start.
  App().OpenHome();
  Frames(2);
  Open(Monuments::Monument02, 3);
  EXPECT_TRUE(Player().isPlaying);
  EXPECT_LT(Player().GetTime(), 0.1f);
}

TEST_F(BrowseCard, ASwitchShowsTheNewRecordsSubCardsAndClosesOnDeselectionAgain) {
  BrowseViewController& card = Open(Monuments::Monument01);
  Ar().SelectedMonument = Monuments::Monument15; // selected without reopening the screens
  // Writing the field directly leaves it to the card to notice the change while stepping. It
  // starts a slide and pauses the old monument's narration, and shows the new record by the time
  // it rests again.
  Frames(2);
  EXPECT_TRUE(card.isTweening);
  EXPECT_FALSE(Player().isPlaying);
  Frames(40);
  // The same object is refilled, so references to the card stay valid through a switch, unlike
  // after a deselection.
  EXPECT_EQ(Card(), &card);
  EXPECT_EQ(card.cardHeaderText->text, Record(Monuments::Monument15).Name());
  EXPECT_THAT(card.SubCardNames(), ElementsAre("Biography"));
  EXPECT_EQ(card.sideSwipecontroller->progressDots.size(), 1u);
  EXPECT_FALSE(card.isTweening);
  // Back to a full record: every sub-card returns, in place.
  Ar().SelectedMonument = Monuments::Monument01;
  Frames(45);
  EXPECT_EQ(card.SubCardNames().size(), 7u);
  // Sub-card n stands at n times 1080, so the last, at index 6, is at 6 x 1080 = 6480. Sub-cards
  // left out for the shorter record must return to these places, not to the end of the row.
  EXPECT_THAT(CardPositions(),
              ElementsAreArray({0.0f, 1080.0f, 2160.0f, 3240.0f, 4320.0f, 5400.0f, 6480.0f}));
  Ar().SetSelectedMonument(Monuments::None);
  Frames(30);
  EXPECT_EQ(Card(), nullptr) << "a switched card still closes on deselection";
  EXPECT_EQ(App().CurrentAppState, AppState::Home);
}

TEST_F(BrowseCard, AFigureSelectButtonRefillsTheCardForItsMonument) {
  BrowseViewController& card = Open(Monuments::Monument01);
  engine::SceneObject& holder = world->CreateObject("FigureButton", &card.Object());
  holder.AddComponent<engine::UIRect>();
  holder.AddComponent<engine::Image>();
  auto& button = holder.AddComponent<engine::Button>();
  auto& select = holder.AddComponent<ButtonBrowseFigureSelect>();
  select.figureToSelect = Monuments::Monument16;
  // The refill happens inside the press: no frame runs before the checks, in contrast to a direct
  // change of SelectedMonument.
  button.Press();
  EXPECT_EQ(Ar().GetSelectedMonument(), Monuments::Monument16);
  EXPECT_EQ(card.cardHeaderText->text, Record(Monuments::Monument16).Name());
  EXPECT_THAT(card.SubCardNames(), ElementsAre("Biography", "Playlist", "ExtendLearning", "GetInvolved"));
  // The playlist button already served Monument01. If the refill added a second listener instead
  // of replacing the first, this one press would open two addresses.
  Press("playlistButton");
  EXPECT_THAT(Opened(), ElementsAre(::testing::HasSubstr("long-road-to-corvane")))
      << "the button opens the shown monument's link only";
}

TEST_F(BrowseCard, FontSizesFollowTheScreenMeasureWithTheBoundaryOnThePhoneSide) {
  // 11.2 itself still counts as a phone; the tablet sizes begin above it.
  EXPECT_FALSE(BrowseViewController::UsesTabletFonts(11.2f));
  EXPECT_TRUE(BrowseViewController::UsesTabletFonts(11.21f));
  // The first argument acts as half the screen height and the second as width over height: height
  // 10 and width 7.5 give the root of 100 + 56.25, which is 12.5. The measure thus depends on the
  // shape of the screen, not on its number of pixels.
  EXPECT_NEAR(BrowseViewController::ScreenDiagonalOf(5.0f, 0.75f), 12.5f, 1e-4);
  BrowseViewController& phone = Open(Monuments::Monument01);
  EXPECT_FLOAT_EQ(phone.bodyFontSize, 60.0f);
  EXPECT_FLOAT_EQ(CardElement("descriptionText")->GetComponent<engine::Text>()->fontSize, 60.0f);
  // Fits a 1080 by 2400 screen: the ratio 0.45 gives width 4.5 at height 10, and the root of
  // 120.25 is about 10.966, below the boundary.
  EXPECT_TRUE(Logged("Getting device Centimeters: 10.96"));
  Views().UnloadBrowseView();
  Frames(1);
  // 1536 / 2048 is 0.75, the ratio worked out above as 12.5, so the next card takes the tablet
  // sizes. The size is changed between two cards, not under an open one.
  engine::Camera::Main(*world)->SetScreenSize({1536, 2048});
  BrowseViewController& tablet = Open(Monuments::Monument01);
  EXPECT_FLOAT_EQ(tablet.bodyFontSize, 36.0f);
  EXPECT_FLOAT_EQ(tablet.titleFontSize, 70.0f);
  EXPECT_FLOAT_EQ(CardElement("nameText")->GetComponent<engine::Text>()->fontSize, 70.0f);
}

TEST_F(BrowseCard, LeavingTheFirstSubCardPausesTheNarration) {
  BrowseViewController& card = Open(Monuments::Monument01);
  ASSERT_TRUE(Player().isPlaying);
  card.sideSwipecontroller->SwipeLeftInput();
  EXPECT_FALSE(Player().isPlaying);
  // Started again by hand, so that the second swipe, now from sub-card 1, meets a running
  // narration that it must leave alone.
  Player().PlayAudio();
  card.sideSwipecontroller->SwipeLeftInput();
  EXPECT_TRUE(Player().isPlaying) << "only the first sub-card's swipe pauses";
}

TEST_F(BrowseCard, TheTranscriptOpensUnderThePlayerAndFollowsTheNarration) {
  Open(Monuments::Monument01);
  EXPECT_FALSE(Shown("transcriptPanel"));
  Press("transcriptButton");
  Frames(1);
  EXPECT_TRUE(Shown("transcriptPanel"));
  EXPECT_EQ(CardElement("transcriptText")->GetComponent<engine::Text>()->text,
            Record(Monuments::Monument01).Description());
  auto* scroll = CardElement("transcriptScroll")->GetComponent<engine::ScrollArea>();
  Player()._narrationSource->SetTime(0.0f);
  Frames(1);
  const float atStart = scroll->VerticalNormalizedPosition();
  // The scroll position counts from 1 at the top to 0 at the bottom, the reverse of the narration:
  // three quarters heard gives 1 - 0.75 = 0.25. The frame after SetTime lets the card follow, and
  // the tolerance covers the little that plays meanwhile.
  Player()._narrationSource->SetTime(Player().audioLength * 0.75f);
  Frames(1);
  EXPECT_NEAR(atStart, 1.0f, 0.02f);
  EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.25f, 0.02f);
}

TEST_F(BrowseCard, DotsAndNotchTurnPinkOnDarkBackgroundsAndBrownOnLightOnes) {
  BrowseViewController& card = Open(Monuments::Monument01);
  // In this record index 1 is Artifact1 and index 3 is Zoomin, a light and a dark background.
  // Twenty frames let the fade end, after which the image of index 1 is opaque and that of index 0
  // transparent.
  card.sideSwipecontroller->QuickSkipTo(1);
  Frames(20);
  const glm::vec4 notch = card.Notch->GetComponent<engine::Image>()->color;
  EXPECT_NEAR(notch.r, card.brown.r, 1e-3);
  EXPECT_FLOAT_EQ(card.BackgroundImages[1]->color.a, 1.0f);
  EXPECT_FLOAT_EQ(card.BackgroundImages[0]->color.a, 0.0f);
  card.sideSwipecontroller->QuickSkipTo(3);
  Frames(20);
  EXPECT_NEAR(card.Notch->GetComponent<engine::Image>()->color.g, card.pink.g, 1e-3);
}

TEST_F(BrowseCard, TopElementsCountAsHiddenBelowTheThresholdAndArrowsWorkOnlyWhenNearlyOpaque) {
  BrowseViewController& card = Open(Monuments::Monument01);
  auto* name = CardElement("nameText")->GetComponent<engine::Text>();
  engine::Button* forward = card.sideSwipecontroller->forwardButton.Get();
  // Values on either side of two thresholds: 0.05 is shown as 0 while 0.08 passes unchanged, and
  // the arrows stay off at 0.9 but work at 0.95. Text and arrows are governed apart: at 0.9 the
  // name is well visible and the arrow still does nothing.
  const struct {
    float alpha, shown;
    bool arrows;
  } cases[] = {{0.05f, 0.0f, false}, {0.08f, 0.08f, false}, {0.9f, 0.9f, false}, {0.95f, 0.95f, true}};
  for (const auto& c : cases) {
    card.SetTopOfCardElementsAlpha(c.alpha);
    EXPECT_FLOAT_EQ(name->color.a, c.shown) << c.alpha;
    EXPECT_EQ(forward->IsInteractable(), c.arrows) << c.alpha;
  }
}

TEST_F(BrowseCard, ASwipeScrollsTheOtherSubCardsBackToTheirTop) {
  BrowseViewController& card = Open(Monuments::Monument01);
  // Both start at the bottom, 0, so that a jump to the top, 1, can be seen.
  card.IntialScrollRect[0]->SetVerticalNormalizedPosition(0.0f);
  card.IntialScrollRect[1]->SetVerticalNormalizedPosition(0.0f);
  card.sideSwipecontroller->SwipeLeftInput(); // from sub-card 0, which keeps its place
  EXPECT_FLOAT_EQ(card.IntialScrollRect[0]->VerticalNormalizedPosition(), 0.0f);
  EXPECT_FLOAT_EQ(card.IntialScrollRect[1]->VerticalNormalizedPosition(), 1.0f);
}

TEST_F(BrowseCard, ATouchOnALinkInARichTextOpensIt) {
  // A canvas of its own, without a browse card. The reference resolution is chosen so that canvas
  // units equal screen pixels, and the body hangs from the top left corner, which lets the touches
  // below be worked out by hand.
  const nlohmann::json box = {{"name", "LinkCanvas"},
                              {"components",
                               {{{"type", "Canvas"}, {"sortOrder", 90}},
                                {{"type", "CanvasScaler"}, {"referenceResolution", {1080, 2400}}},
                                {{"type", "UIRect"}, {"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}}}},
                              {"children",
                               {{{"name", "Body"},
                                 {"components",
                                  {{{"type", "UIRect"},
                                    {"anchorMin", {0, 1}},
                                    {"anchorMax", {0, 1}},
                                    {"pivot", {0, 1}},
                                    {"sizeDelta", {600, 200}}},
                                   {{"type", "Text"},
                                    {"fontSize", 40},
                                    {"text", "See <link=\"https://velmora.example.org/more\">more</link>"}},
                                   {{"type", "OpenHyperlinks"}}}}}}}};
  world->Instantiate(engine::Template::FromJson(box));
  Frames(1);
  // Touches count y from the bottom, so 2390 is 10 pixels below the top of a 2400 high screen,
  // within the first line of the text.
  Touch({10, 2390}); // on "See"
  EXPECT_TRUE(Opened().empty());
  // The tags take no width. The word before the link and its space are four characters, so the
  // link starts at 4 x 20 = 80 and the touch at 90 falls in the middle of its first letter.
  Touch({4 * 20 + 10, 2390}); // on "more": characters are 20 pixels wide at this size
  EXPECT_THAT(Opened(), ElementsAre("https://velmora.example.org/more"));
}

} // namespace
} // namespace velmora
