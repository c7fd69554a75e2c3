/*
 * Follows a finger from the screen to its effect on a monument: first whether it counts as a new
 * touch, then what that touch does. A new touch has just begun, lies inside the safe zone and is
 * not over the interface. Its effect depends on the app's state: it opens or closes the biography,
 * opens the monument for editing, confirms a placement, or goes home when it lands on the floor.
 * Tests that tap more than once return to the home state in between, since one tap changes what
 * the next one does.
 */
#include "EditingFixture.h"
#include "ar/EditGizmo.h"
#include "engine/ar/ARPlane.h"
#include "ui/ViewManager.h"

namespace velmora {
namespace {

class PlaceableModelTouchTest : public testing::EditingFixture {
protected:
  // Whether a finger going down there counts as a new touch of the monument (with no view on screen).
  bool CountsAsNewTouch(glm::vec2 position, Phase phase = Phase::Began) {
    Touch(position, phase);
    glm::vec2 read{0.0f};
    const bool isNew = model->TryGetTouchPosition(read);
    // Lifted before returning, so the next call starts with no finger down.
    Touch(position, Phase::Ended);
    return isNew;
  }
};

TEST_F(PlaceableModelTouchTest, TheSafeZoneExcludesItsBounds) {
  const float height = Screen().y;
  // Both bounds are exclusive: y must be above 175 and below the height less 150. On a screen 2000
  // px high, 1849 is inside and 1850 is not.
  const struct {
    float y;
    bool inside;
  } cases[] = {{175, false},         {175.5f, true},        {176, true},
               {height - 151, true}, {height - 150, false}, {0, false}};
  for (const auto& c : cases)
    EXPECT_EQ(model->IsInSafeZone({540, c.y}), c.inside) << "y = " << c.y;
}

TEST_F(PlaceableModelTouchTest, OnlyABeganTouchInsideTheSafeZoneIsNew) {
  // With views on screen, a refusal could come from the interface instead of the safe zone.
  ViewManager::instance().UnloadAllViews();
  world->Step();
  float x = 200; // a column the scene's own interface leaves free at the bottom
  // Tries columns 20 px apart at the height of the accepted touch below, so that the interface
  // cannot refuse it.
  while (x < 900 && engine::UIRaycaster::IsPointerOverUI(*world, {x, 176}))
    x += 20;
  EXPECT_FALSE(CountsAsNewTouch({x, 175}));
  EXPECT_TRUE(CountsAsNewTouch({x, 176}));
  Touch({x, 1000}, Phase::Began);
  // The finger is inside the zone, but it went down a frame earlier, so it is no longer new.
  Touch({x + 20, 1000}, Phase::Moved);
  glm::vec2 read{0.0f};
  EXPECT_FALSE(model->TryGetTouchPosition(read));
}

TEST_F(PlaceableModelTouchTest, ATouchOverTheInterfaceIsNotNew) {
  engine::SceneObject* blocker = nullptr;
  // The scan stays inside the safe zone, from 200 up to 160 px below the top, so a refusal comes
  // from the interface and not from the bounds.
  for (float y = 200; y < Screen().y - 160 && !blocker; y += 20)
    if (engine::UIRaycaster::IsPointerOverUI(*world, {540, y})) {
      EXPECT_FALSE(CountsAsNewTouch({540, y}));
      // Serves only as a mark that a covered point was found, which also ends the loop.
      blocker = &model->Object();
    }
  EXPECT_NE(blocker, nullptr) << "the home screen shows no interface to touch";
}

TEST_F(PlaceableModelTouchTest, TappingOpensTheBiographyAndTappingTheSelectedMonumentDeselects) {
  int tapped = 0;
  content().OnModelTapped.Subscribe([&tapped] { ++tapped; });
  Tap(*model);
  EXPECT_EQ(content().GetSelectedMonument(), Monuments::Monument01);
  EXPECT_EQ(app().CurrentAppState, AppState::Browse);
  EXPECT_EQ(tapped, 1);
  EXPECT_TRUE(Logged("Touch Hit Something"));

  app().OpenHome();
  world->Step();
  // Selected beforehand, so the same tap that opened the biography above now clears the selection.
  content().SetSelectedMonument(Monuments::Monument01);
  Tap(*model);
  EXPECT_EQ(content().GetSelectedMonument(), Monuments::None);
  EXPECT_EQ(app().CurrentAppState, AppState::Home);
}

TEST_F(PlaceableModelTouchTest, ATapDuringThePlacementSpinSelectsNothing) {
  // While this flag is set a tap on the monument is ignored: neither the selection nor the app
  // state changes.
  content().isMonumentRotation = true;
  Tap(*model);
  EXPECT_EQ(content().GetSelectedMonument(), Monuments::None);
  EXPECT_EQ(app().CurrentAppState, AppState::Home);
}

TEST_F(PlaceableModelTouchTest, InEditSelectionATapOpensTheMonumentForEditing) {
  OpenForEditing(*model);
  EXPECT_TRUE(model->IsMovable());
  EXPECT_EQ(content().GetEditablePlaceableModel(), model);
  EXPECT_TRUE(Logged("Load edit mode"));
}

// Two copies of one monument, the second placed to the right of the first: tapping either opens that
// copy, and only that copy, for editing and for its biography.
class TwoCopiesTouchTest : public PlaceableModelTouchTest {
protected:
  void SetUp() override {
    PlaceableModelTouchTest::SetUp();
    // Kept before the second copy exists; afterwards the other one is found by not being this one.
    first = model;
    Camera({1.5f, 1.4f, 0}, {45, 0, 0});
    ASSERT_TRUE(PlaceIndicator(Monuments::Monument01));
    app().ConfirmModelPlacement();
    StepSeconds(4.5);
    for (PlaceableModel* copy : world->FindObjectsOfType<PlaceableModel>(true))
      if (copy != first)
        second = copy;
    ASSERT_NE(second, nullptr);
    Camera({0.75f, 1.6f, -2.5f}, {20, 0, 0}); // both copies in view
    world->Step();
  }
  PlaceableModel* first = nullptr;
  PlaceableModel* second = nullptr;
};

TEST_F(TwoCopiesTouchTest, TheTouchedCopyIsTheOneOpenedForEditing) {
  for (const bool handles : {false, true}) {
    // The switch only toggles, so it is used just when the current setting differs from the wanted
    // one.
    if (handles != ViewManager::instance().IsVisualEditorEnabled)
      ViewManager::instance().ToggleVisualEditor();
    for (PlaceableModel* touched : {first, second}) {
      PlaceableModel* other = touched == first ? second : first;
      app().OpenHome();
      world->Step();
      OpenForEditing(*touched);
      world->Step();
      EXPECT_EQ(content().GetEditablePlaceableModel(), touched) << "handles " << handles;
      EXPECT_TRUE(touched->IsMovable());
      EXPECT_TRUE(other->IsPlaced()) << "the untouched copy stays placed";
      EXPECT_TRUE(touched->moveGizmo->Object().ActiveInHierarchy() == handles);
      EXPECT_FALSE(other->moveGizmo->Object().ActiveInHierarchy()) << "no handle on the untouched copy";
      // Ends editing and goes back to learn selection, so the next round starts with neither copy
      // open.
      app().CleanupOnExitingEditMode();
      app().SetSelectMode(SelectMode::Learn);
    }
  }
}

TEST_F(TwoCopiesTouchTest, TheBiographyIsAboutTheTouchedCopy) {
  // Coming back to the first copy shows that the second does not stay chosen.
  for (PlaceableModel* touched : {first, second, first}) {
    app().OpenHome();
    world->Step();
    Tap(*touched);
    EXPECT_EQ(app().CurrentAppState, AppState::Browse);
    EXPECT_EQ(content().GetEditablePlaceableModel(), touched) << (touched == first ? "first" : "second");
  }
}

TEST_F(PlaceableModelTouchTest, APinchOrTwistStartedOnTheMonumentIsNoTap) {
  OpenForEditing(*model);
  int tapped = 0;
  content().OnModelTapped.Subscribe([&tapped] { ++tapped; });
  // Opening the monument may have logged touches of its own; the count below must cover this
  // gesture alone.
  device->LogCapture().Clear();
  const auto on = TapPointOn(*model);
  ASSERT_TRUE(on);
  const glm::vec2 second = *on + glm::vec2(200, 0);
  Touch(*on, Phase::Began); // the first finger alone: a touch of the monument
  // The tap event is raised when the finger goes down, before it is known whether a second one
  // will follow.
  EXPECT_EQ(tapped, 1);
  // The fingers move 4 px a frame in opposite directions. After the last frame they are 72 px
  // apart vertically and 200 px horizontally, a turn of about 20 degrees.
  for (int frame = 0; frame < 10; ++frame) // the second finger joins and the two twist
    Touch({{0, *on + glm::vec2(0, frame * 4.0f), Phase::Moved},
           {1, second - glm::vec2(0, frame * 4.0f), frame == 0 ? Phase::Began : Phase::Moved}});
  EXPECT_EQ(tapped, 1) << "the gesture raised the tap event";
  const auto lines = device->LogCapture().Lines();
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const sim::LogLine& line) { return line.message == "Touch Hit Something"; }),
            1);
  EXPECT_EQ(app().CurrentAppState, AppState::ModelEdit);
}

TEST_F(PlaceableModelTouchTest, TappingTheVisibleIndicatorConfirmsThePlacement) {
  Camera({2.0f, 1.4f, 0}, {45, 0, 0});
  ASSERT_TRUE(PlaceIndicator(Monuments::Monument02));
  PlaceableModel* indicator = content().GetMonument(Monuments::Monument02);
  ASSERT_NE(indicator, nullptr);
  // The tap confirms a placement only while the indicator is visible, so that state is made sure
  // of first.
  ASSERT_EQ(indicator->GetCurrentState(), PlacementState::placingVisible);
  Tap(*indicator);
  EXPECT_TRUE(indicator->IsPlaced());
  EXPECT_EQ(content().GetPlacementMonumentPrefab(), nullptr);
  EXPECT_TRUE(Logged("Model Placement Confirmed"));
}

TEST_F(PlaceableModelTouchTest, TappingTheFloorInLearnSelectionGoesHome) {
  content().SetSelectedMonument(Monuments::Monument01);
  std::optional<glm::vec2> floor;
  // Looks for a point where the interface is not in the way and the ray meets a detected plane,
  // not the monument.
  for (float y = 300; y < 1200 && !floor; y += 20) {
    const glm::vec2 point(540, y);
    if (engine::UIRaycaster::IsPointerOverUI(*world, point))
      continue;
    const auto hit = engine::Physics::Raycast(*world, ARCamera().ScreenPointToRay(point), 1000.0f);
    if (hit && hit->object && hit->object->GetComponent<engine::ARPlane>())
      floor = point;
  }
  ASSERT_TRUE(floor);
  // Going down is enough; the finger is not lifted before the checks.
  Touch(*floor, Phase::Began);
  EXPECT_TRUE(Logged("AR plane tapped. close browse view"));
  EXPECT_EQ(content().GetEditableMonumentPrefab(), nullptr);
  EXPECT_EQ(app().CurrentAppState, AppState::Home);
}

} // namespace
} // namespace velmora
