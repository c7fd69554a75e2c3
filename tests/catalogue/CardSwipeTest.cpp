/*
 * Tests the vertical movement of the biography card, first as plain arithmetic and then in a
 * running application. The live tests open a card, send drags, releases or tweens to its swipe
 * component, let frames run so the movement can finish, and then read heights, positions and
 * colours back. The outer bar is tested the same way: a monument is selected, the bar is loaded,
 * then its buttons, narration and footer are checked.
 */
#include "catalogue/BrowseFixture.h"

#include "catalogue/CardRelease.h"
#include "catalogue/OuterBrowseController.h"
#include "catalogue/VerticalSwipe.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollArea.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "ui/SideSwipe.h"

namespace velmora {
namespace {

using Pos = CardPosition;

TEST(CardRelease, HeightsOfA2400PixelScreen) {
  const CardHeights h = CardHeights::ForScreenHeight(2400);
  EXPECT_EQ(h.top, 1920);
  EXPECT_EQ(h.half, 1200);
  EXPECT_EQ(h.bottom, 100);
  // A fifth of 2399 truncates to 479, which keeps the top at 1920, while a half gives 1199 and a
  // twenty-fourth gives 99.
  const CardHeights odd = CardHeights::ForScreenHeight(2399); // integer divisions
  EXPECT_EQ(odd.top, 2399 - 479);
  EXPECT_EQ(odd.half, 1199);
  EXPECT_EQ(odd.bottom, 99);
}

TEST(CardRelease, TheReleaseTableOnA2400PixelScreen) {
  // T = 1920, M = 1200, B = 100: e = 144, f = 220.
  const CardHeights h = CardHeights::ForScreenHeight(2400);
  // Without a flick, a release exactly on the limit stays put. From half, 1344 = 1200 + 144 stays
  // and 1345 goes to the top; from the bottom, 320 = 100 + 220 stays and 321 goes to half; from
  // the top, 1776 = 1920 - 144 stays and 1775 goes to half. A flick's sign sets the direction, so
  // 800 with -5 drops from half to the bottom. A flick released exactly on a resting height gives
  // None.
  const struct {
    float b, v;
    Pos from, to;
  } cases[] = {
      {1400, 0, Pos::Half, Pos::Top},     {1300, 0, Pos::Half, Pos::Half},   {1345, 0, Pos::Half, Pos::Top},
      {1344, 0, Pos::Half, Pos::Half},    {1000, 0, Pos::Half, Pos::Bottom}, {1100, 0, Pos::Half, Pos::Half},
      {1500, 5, Pos::Half, Pos::Top},     {1500, -5, Pos::Top, Pos::Half},   {800, 5, Pos::Bottom, Pos::Half},
      {800, -5, Pos::Half, Pos::Bottom},  {1500, 0, Pos::Bottom, Pos::Top},  {321, 0, Pos::Bottom, Pos::Half},
      {320, 0, Pos::Bottom, Pos::Bottom}, {1775, 0, Pos::Top, Pos::Half},    {1776, 0, Pos::Top, Pos::Top},
      {900, 0, Pos::Top, Pos::Bottom},    {1500, 0, Pos::None, Pos::None},   {1500, 3, Pos::None, Pos::Top},
      {1200, 5, Pos::Half, Pos::None},    {1920, -5, Pos::Top, Pos::None},   {100, 5, Pos::Bottom, Pos::None},
      {2000, 0, Pos::Top, Pos::None},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ReleaseTarget(h, c.b, c.v, c.from), c.to)
        << "released at " << c.b << " with flick " << c.v << " from " << static_cast<int>(c.from);
}

// Alpha rises over the lower half of the bottom height, holds up to that height, then falls over a
// further quarter of it. With a bottom of 100, 25 gives 0.5 and 112.5 gives (125 - 112.5) / 25 =
// 0.5. A bottom of 0 has no such ranges and gives 1.
TEST(CardRelease, LowCardAlphaShowsTheHeaderUpToTheBottomHeightOnly) {
  const struct {
    float y, bottom, alpha;
  } cases[] = {{0, 100, 0},         {25, 100, 0.5f}, {50, 100, 1},   {100, 100, 1},
               {112.5f, 100, 0.5f}, {125, 100, 0},   {1200, 100, 0}, {300, 0, 1}};
  for (const auto& c : cases)
    EXPECT_FLOAT_EQ(VerticalSwipe::LowCardAlpha(c.y, c.bottom), c.alpha) << c.y << " over " << c.bottom;
}

class CardSwipe : public testing::BrowseFixture {
protected:
  VerticalSwipe& Swipe() { return *Card()->Object().GetComponentInChildren<VerticalSwipe>(); }
};

TEST_F(CardSwipe, DraggingFollowsTheFingerWithinTheRestingHeights) {
  Open(Monuments::Monument01);
  Swipe().MoveViewOnDelta({540, 1500}, {0, 0});
  EXPECT_NEAR(Swipe().PanelHeight(), 1500, 0.01);
  Swipe().MoveViewOnDelta({540, 2300}, {0, 0});
  EXPECT_NEAR(Swipe().PanelHeight(), 1920, 0.01);
  Swipe().MoveViewOnDelta({540, 20}, {0, 0});
  EXPECT_NEAR(Swipe().PanelHeight(), 100, 0.01);
}

TEST_F(CardSwipe, AReleaseSettlesOnARestingHeightAndFitsTheScrollAreas) {
  Open(Monuments::Monument01);
  Swipe().TweenToHalf();
  Frames(20);
  // The release rule depends on the starting position, so the steps below mean something only if
  // the card rests at half: from there 1400 is above 1344 and leads to the top.
  ASSERT_EQ(Swipe().cardPosition, Pos::Half);
  Swipe().MoveViewOnDelta({540, 1400}, {0, 0});
  Swipe().OnDeselect(0.0f);
  Frames(20);
  EXPECT_EQ(Swipe().cardPosition, Pos::Top);
  EXPECT_NEAR(Swipe().PanelHeight(), 1920, 0.01);
  EXPECT_TRUE(Logged("deselect"));
  EXPECT_FALSE(Card()->swipeUpForMore->ActiveSelf());
  // The scroll areas end at the screen's bottom edge: their inset is the card's drop below it.
  const auto* scroll = Card()->IntialScrollRect[0]->Object().GetComponent<engine::UIRect>();
  EXPECT_NEAR(scroll->OffsetMin().y, -Card()->TweenCanvas->OffsetMin().y, 0.01);
  // This drag starts from the top, and 1000 is low enough to carry the card past half straight to
  // the bottom.
  Swipe().MoveViewOnDelta({540, 1000}, {0, 0});
  Swipe().OnDeselect(0.0f);
  Frames(20);
  EXPECT_EQ(Swipe().cardPosition, Pos::Bottom);
  EXPECT_NEAR(Swipe().PanelHeight(), 100, 0.01);
}

TEST_F(CardSwipe, LowTheHeaderAndCompactPlayerShowAndRaisedTheTitlesAndArrows) {
  BrowseViewController& card = Open(Monuments::Monument01);
  Swipe().TweenToBottom();
  Frames(20);
  EXPECT_FLOAT_EQ(card.cardHeaderText->color.a, 1.0f);
  EXPECT_FLOAT_EQ(CardElement("nameText")->GetComponent<engine::Text>()->color.a, 0.0f);
  EXPECT_FALSE(card.sideSwipecontroller->forwardButton->IsInteractable());
  Swipe().TweenToFull();
  Frames(20);
  EXPECT_FLOAT_EQ(card.cardHeaderText->color.a, 0.0f);
  EXPECT_FLOAT_EQ(CardElement("nameText")->GetComponent<engine::Text>()->color.a, 1.0f);
  EXPECT_TRUE(card.sideSwipecontroller->forwardButton->IsInteractable());
}

class OuterBar : public testing::BrowseFixture {
protected:
  OuterBrowseController& Bar() { return *Views().GetUI_BrowseOuter(); }
};

TEST_F(OuterBar, ShowsTheSelectedNameAndOpensTheCard) {
  Ar().SetSelectedMonument(Monuments::Monument01);
  Views().LoadBrowseOuterView();
  Frames(2);
  EXPECT_EQ(Bar().headerText->text, "Amara Lindqvist-Oduya");
  EXPECT_TRUE(Bar().narrationPrompt->ActiveSelf()) << "no narration played yet in this run";
  Bar().UpButton->Press();
  Frames(1);
  EXPECT_NE(Card(), nullptr);
  EXPECT_NE(Views().GetUI_BrowseOuter(), nullptr);
  EXPECT_TRUE(Logged("load browse view"));
}

TEST_F(OuterBar, ASecondPressWithinHalfASecondStopsAndRewinds) {
  Ar().SetSelectedMonument(Monuments::Monument01);
  Views().LoadBrowseOuterView();
  Frames(2);
  engine::AudioSource& source = *Bar().narrationSource;
  // With 200 seconds of silence the clip cannot end during these frames, so a stopped source is
  // the buttons' doing.
  source.SetClip(kLongClip);
  Bar().playButton->Press();
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_TRUE(Views().HasUserPlayedNarration);
  EXPECT_FALSE(Bar().narrationPrompt->ActiveSelf());
  // Without this wait the pause press would itself count as the second press and rewind the clip.
  Frames(40); // past the window
  ASSERT_GT(source.Time(), 0.5f);
  Bar().pauseButton->Press();
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_GT(source.Time(), 0.5f) << "a single press pauses where it is";
  Frames(10);
  // The second press rewinds even though it lands on play, so the source stays stopped and the
  // play button remains shown.
  Bar().playButton->Press(); // within 0.5 s of the pause
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_FLOAT_EQ(source.Time(), 0.0f);
  EXPECT_TRUE(Bar().playButton->Object().ActiveSelf());
}

TEST_F(OuterBar, TheFooterSitsAtATwelfthOfTheHeightOnAPhone) {
  Ar().SetSelectedMonument(Monuments::Monument01);
  Views().LoadBrowseOuterView();
  Frames(1);
  EXPECT_TRUE(Logged("Getting device inches: 6.26"));
  EXPECT_NEAR(Bar().Footer->GetComponent<engine::UIRect>()->ScreenPosition().y, 2400.0f / 12.0f, 0.01);
}

TEST_F(OuterBar, OnALargeScreenTheFooterSitsLower) {
  // The diagonal is about 2884 pixels, or 12 inches at 240 dpi. The height is still 2400, so the
  // footer's drop from 200 to 150 does not come from the pixel height. The fixture has already
  // launched a phone, so the start-up steps are repeated after this launch.
  sim::DeviceConfig tablet;
  tablet.screenWidth = 1600;
  tablet.screenHeight = 2400;
  tablet.dpi = 240.0f; // 12 inches
  Launch(tablet);
  world->Step();
  App().StartARApplication();
  Frames(2);
  Ar().SetSelectedMonument(Monuments::Monument01);
  Views().LoadBrowseOuterView();
  Frames(1);
  EXPECT_NEAR(Bar().Footer->GetComponent<engine::UIRect>()->ScreenPosition().y, 150.0f, 0.01);
}

} // namespace
} // namespace velmora
