/*
 * Checks the handles that scale, turn and move an opened monument, and the choice of haptic pulse
 * from an elapsed time. The fixture opens the monument through a simulated tap; a test then picks
 * a tool with Show and scripts one finger frame by frame. Handle positions are projected through
 * the current camera, so the pose must be set and a frame stepped before a grab. Drags are judged
 * by the monument's own transform.
 */
#include "ar/EditGizmo.h"
#include "EditingFixture.h"
#include "ar/MovementHaptics.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "ui/ViewManager.h"

namespace velmora {
namespace {

TEST(EditGizmoHapticTest, LongerPausesGiveStrongerPulses) {
  using platform::HapticPattern;
  // The pairs 0.25/0.26 and 0.75/0.76 pin two thresholds, and in both the exact bound still gets
  // the weaker pulse. A negative time falls in the Soft step, and long pauses stay Heavy.
  const struct {
    float elapsed;
    HapticPattern pattern;
  } cases[] = {{-1.0f, HapticPattern::Soft},  {0.0f, HapticPattern::Soft},  {0.25f, HapticPattern::Soft},
               {0.26f, HapticPattern::Light}, {0.5f, HapticPattern::Light}, {0.75f, HapticPattern::Medium},
               {0.76f, HapticPattern::Heavy}, {1.0f, HapticPattern::Heavy}, {7.0f, HapticPattern::Heavy}};
  for (const auto& c : cases)
    EXPECT_EQ(MovementHapticFor(c.elapsed), c.pattern) << c.elapsed << " s";
}

// The monument open for editing with the handles switched on, filmed from 3 m behind so every handle is
// in view.
class EditGizmoTest : public testing::EditingFixture {
protected:
  void SetUp() override {
    EditingFixture::SetUp();
    ViewManager::instance().ToggleVisualEditor();
    OpenForEditing(*model);
    // Moved only after the opening tap, because that tap searches for a visible point on the
    // monument with the earlier pose.
    Camera({0, 1.6f, -3.0f}, {5, 0, 0});
    world->Step();
  }

  // A tool other than Scale or Rotate gives the move handle. The state is set and a frame stepped
  // first, so the handle is active by the time it is checked.
  EditGizmo& Show(EditState tool) {
    content().SetCurrentEditState(tool);
    world->Step();
    EditGizmo* gizmo = tool == EditState::Scale    ? model->scaleGizmo.Get()
                       : tool == EditState::Rotate ? model->rotateGizmo.Get()
                                                   : model->moveGizmo.Get();
    EXPECT_TRUE(gizmo && gizmo->Object().ActiveInHierarchy());
    return *gizmo;
  }
  // The point holds for the present pose only; ask again after moving the camera or the monument.
  glm::vec2 ScreenPointOf(const EditGizmo& gizmo) const {
    return glm::vec2(ARCamera().WorldToScreenPoint(gizmo.GetTransform().Position()));
  }
  // Puts a finger down on the handle; it is then held and shown selected.
  glm::vec2 Grab(EditGizmo& gizmo) {
    const glm::vec2 point = ScreenPointOf(gizmo);
    Touch(point, Phase::Began);
    EXPECT_TRUE(gizmo.isTouched);
    EXPECT_EQ(gizmo._renderer->GetMaterial()->GetColor("_Color"), EditGizmo::kSelectedColor);
    return point;
  }
  float Yaw() const { return model->GetTransform().EulerAngles().y; }
};

TEST_F(EditGizmoTest, TheHandleTakesItsShapeAndRestoresItsColourOnRelease) {
  EditGizmo& gizmo = Show(EditState::Scale);
  EXPECT_EQ(gizmo._meshFilter->MeshName(), content()._scaleMesh);
  // Two empty names would also be equal, so the shape must have a name for the comparison above to
  // mean anything.
  EXPECT_FALSE(gizmo._meshFilter->MeshName().empty());
  const glm::vec2 point = Grab(gizmo);
  Touch(point, Phase::Ended);
  EXPECT_FALSE(gizmo.isTouched);
  EXPECT_EQ(gizmo._renderer->GetMaterial()->GetColor("_Color"), gizmo.initialColor);
}

TEST_F(EditGizmoTest, TheScaleHandleRefusesStepsOutOfRange) {
  EditGizmo& gizmo = Show(EditState::Scale);
  // Ten pixels change the scale by 0.01. From 8.995 that would give 9.005 and from 0.105 it would
  // give 0.095; both steps are dropped whole, not clamped to a limit.
  const struct {
    float scale;
    float dy;
    float expected;
  } cases[] = {{8.995f, 10, 8.995f}, {0.105f, -10, 0.105f}, {1.0f, 10, 1.01f}, {1.0f, -10, 0.99f}};
  for (const auto& c : cases) {
    // The finger goes down at scale 1 in each case, and the scale under test is set only
    // afterwards, so the grab does not depend on it.
    model->GetTransform().SetLocalScale(glm::vec3(1.0f));
    world->Step();
    const glm::vec2 point = Grab(gizmo);
    model->GetTransform().SetLocalScale(glm::vec3(c.scale));
    Touch(point + glm::vec2(0, c.dy), Phase::Moved);
    EXPECT_NEAR(model->GetTransform().LocalScale().x, c.expected, 1e-6f) << "from " << c.scale;
    Touch(point + glm::vec2(0, c.dy), Phase::Ended);
  }
}

TEST_F(EditGizmoTest, AFingerRestingOnTheRotateHandleKeepsTurning) {
  EditGizmo& gizmo = Show(EditState::Rotate);
  const glm::vec2 point = Grab(gizmo);
  const float before = Yaw();
  Touch(point + glm::vec2(-15, 0), Phase::Moved); // leftward: +2 degrees
  for (int frame = 0; frame < 5; ++frame)
    Touch({}); // the finger rests where it is
  // One move and five resting frames turn 2 degrees each, 12 in all. Adding 360 before the
  // remainder keeps the result positive across the wrap: from 353 to 5 is -348, which becomes 12.
  EXPECT_NEAR(std::fmod(Yaw() - before + 360.0f, 360.0f), 12.0f, 1e-3f);
  EXPECT_EQ(gizmo.delta, 1.0f);
  Touch(point + glm::vec2(5, 0), Phase::Moved); // rightward: −2 degrees
  // The finger came back 20 pixels after going 15 the other way, yet this step is also 2 degrees:
  // 12 - 2 = 10.
  EXPECT_NEAR(std::fmod(Yaw() - before + 360.0f, 360.0f), 10.0f, 1e-3f);
}

TEST_F(EditGizmoTest, TheMoveHandleDragsTheMonument) {
  EditGizmo& gizmo = Show(EditState::Move);
  Camera({0, 1.6f, -3.0f}, {20, 0, 0}); // the handle lies at the monument's feet
  world->Step();
  const glm::vec2 point = Grab(gizmo);
  const glm::vec3 before = model->GetTransform().Position();
  Touch(point + glm::vec2(3, 0), Phase::Moved);
  EXPECT_GT(model->GetTransform().Position().x, before.x);
}

TEST_F(EditGizmoTest, TheSafeZoneKeepsClearOfTheEdgesAndTheButtonColumn) {
  EditGizmo& gizmo = Show(EditState::Move);
  const glm::vec2 screen = Screen();
  // Each limit itself lies outside: y must exceed 240 and stay below the height less 150, and x
  // must stay below the width less 150. Each pair of rows varies one coordinate across one edge.
  const struct {
    glm::vec2 point;
    bool inside;
  } cases[] = {{{540, 240}, false},
               {{540, 241}, true},
               {{540, screen.y - 150}, false},
               {{540, screen.y - 151}, true},
               {{screen.x - 150, 1200}, false},
               {{screen.x - 151, 1200}, true}};
  for (const auto& c : cases)
    EXPECT_EQ(gizmo.IsInSafeZone(c.point), c.inside) << c.point.x << ", " << c.point.y;

  // A finger going down in the button column does not take the handle.
  Touch({screen.x - 150, 1200}, Phase::Began);
  glm::vec2 read{0.0f};
  engine::Touch touch;
  // A refused touch is still handed back through the second argument, so its phase can be read
  // although the result is false.
  EXPECT_FALSE(gizmo.TryGetTouchPosition(read, touch));
  EXPECT_EQ(touch.phase, Phase::Began);
  EXPECT_FALSE(gizmo.isTouched);
}

TEST_F(EditGizmoTest, HandlesOnlyWorkWhileAMonumentIsOpenForEditing) {
  EditGizmo& gizmo = Show(EditState::Scale);
  // Opening the monument left the app in ModelEdit. In Edit, a finger landing right on the
  // handle's point must not take hold of it.
  app().SetCurrentAppState(AppState::Edit);
  Touch(ScreenPointOf(gizmo), Phase::Began);
  EXPECT_FALSE(gizmo.isTouched);
}

} // namespace
} // namespace velmora
