/*
 * Checks that the editing buttons, the chosen tool, the monument's flags and the app state stay in
 * step. The fixture switches the visual editor on, opens the monument with a simulated tap and
 * then looks up the edit view, on which the tests press buttons or call handlers directly. Frames
 * are stepped where a result takes time to appear, as with button sizes and the deletion dialog.
 */
#include "ar/EditModeController.h"
#include "EditingFixture.h"
#include "ar/EditGizmo.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/UtilitiesViewController.h"
#include "ui/ViewManager.h"
#include "ui/YesNoModalViewController.h"

namespace velmora {
namespace {

using ModalState = YesNoModalViewController::ModalState;

class EditModeControllerTest : public testing::EditingFixture {
protected:
  void SetUp() override {
    EditingFixture::SetUp();
    ViewManager::instance().ToggleVisualEditor();
    OpenForEditing(*model);
    view = ViewManager::instance().GetUI_Edit();
    ASSERT_NE(view, nullptr);
  }
  static glm::vec4 ColorOf(const engine::Ref<engine::Button>& button) {
    return button->Object().GetComponent<engine::Image>()->color;
  }
  // Both the button and its image must be enabled, so a button that is drawn but disabled, or
  // enabled but not drawn, does not count as shown.
  static bool Shown(const engine::Ref<engine::Button>& button) {
    return button->Enabled() && button->Object().GetComponent<engine::Image>()->Enabled();
  }

  EditModeController* view = nullptr;
};

TEST_F(EditModeControllerTest, ChoosingATurnSelectsItsButtonPromptAndHandle) {
  // With an empty prompt, the text comparison below could succeed without any text having been
  // set.
  ASSERT_FALSE(view->RotatePrompt.empty());
  view->ButtonRotate->Press();
  EXPECT_EQ(content().GetCurrentEditState(), EditState::Rotate);
  EXPECT_EQ(app().GlobalEditState, EditState::Rotate);
  EXPECT_TRUE(model->IsRotatable());
  EXPECT_TRUE(model->rotateGizmo->Object().ActiveSelf());
  EXPECT_EQ(view->PromptText->text, view->RotatePrompt);
  EXPECT_EQ(ColorOf(view->ButtonRotate), view->selectionColor);
  EXPECT_EQ(ColorOf(view->ButtonMove), glm::vec4(1.0f));
  EXPECT_EQ(ColorOf(view->ButtonScale), glm::vec4(1.0f));
  // The size is checked after seven frames, by when the chosen button must have shrunk to 0.9
  // while the move button is at full size.
  world->StepFrames(7);
  EXPECT_NEAR(view->ButtonRotate->GetTransform().LocalScale().x, 0.9f, 1e-5f);
  EXPECT_NEAR(view->ButtonMove->GetTransform().LocalScale().x, 1.0f, 1e-5f);

  view->OnClickScale();
  EXPECT_EQ(view->PromptText->text, view->ScalePrompt);
  EXPECT_TRUE(model->IsScalable());
}

TEST_F(EditModeControllerTest, TheManipulationButtonsNeedTheHandlesSwitchedOn) {
  view->ToggleModelEditing(true);
  for (const auto* button : {&view->ButtonMove, &view->ButtonRotate, &view->ButtonScale, &view->ButtonConfirm,
                             &view->ButtonDelete})
    EXPECT_TRUE(Shown(*button));

  // The flag is written directly, so ToggleModelEditing runs again to apply it. Confirm and Delete
  // do not depend on the flag and stay shown.
  ViewManager::instance().IsVisualEditorEnabled = false;
  view->ToggleModelEditing(true);
  for (const auto* button : {&view->ButtonMove, &view->ButtonRotate, &view->ButtonScale})
    EXPECT_FALSE(Shown(*button));
  EXPECT_TRUE(Shown(view->ButtonConfirm));
  EXPECT_TRUE(Shown(view->ButtonDelete));

  view->ToggleModelEditing(false);
  EXPECT_FALSE(Shown(view->ButtonConfirm));
  EXPECT_FALSE(Shown(view->ButtonDelete));
}

TEST_F(EditModeControllerTest, DeleteAsksFirstAndConfirmLeavesEditMode) {
  view->OnClickDelete();
  world->Step();
  EXPECT_EQ(ViewManager::instance().GetCurrentModalState(), ModalState::DeleteMonument);
  EXPECT_NE(ViewManager::instance().GetUI_YesNoModal(), nullptr);
  // Pressing Delete only raises the question; the monument must exist until the answer is yes.
  EXPECT_NE(content().GetMonument(Monuments::Monument01), nullptr);

  view->OnClickConfirm();
  EXPECT_EQ(app().CurrentAppState, AppState::Home);
  // Confirm ends the editing and keeps the result: the monument is still placed, but none is open
  // for editing any more.
  EXPECT_TRUE(model->IsPlaced());
  EXPECT_EQ(content().GetEditableMonumentPrefab(), nullptr);
}

TEST_F(EditModeControllerTest, DeletingTheLastMonumentTakesTheResetButtonAwayForGood) {
  UtilitiesViewController* bar = ViewManager::instance().GetUI_Utilities();
  ASSERT_NE(bar, nullptr);
  world->Step();
  // The button has to be there beforehand, or its absence after the deletion would prove nothing.
  ASSERT_TRUE(bar->ButtonResetAR->Object().ActiveSelf()) << "a placed monument in Edit selection";
  view->OnClickDelete();
  world->Step();
  YesNoModalViewController* modal = ViewManager::instance().GetUI_YesNoModal();
  ASSERT_NE(modal, nullptr);
  modal->ButtonYes->Press();
  // The bar is looked up anew in each of ten frames, so the check holds even if the view is
  // replaced, and it catches a button that vanishes at first and then returns.
  for (int frame = 0; frame < 10; ++frame) {
    world->Step();
    ASSERT_NE(ViewManager::instance().GetUI_Utilities(), nullptr);
    EXPECT_FALSE(ViewManager::instance().GetUI_Utilities()->ButtonResetAR->Object().ActiveSelf())
        << "back " << frame + 1 << " frames after the deletion";
  }
  EXPECT_EQ(CountPlaced(), 0);
  // The mode is still Edit, so the button did not go away because of a mode change.
  EXPECT_EQ(app().CurrentSelectMode, SelectMode::Edit);
}

} // namespace
} // namespace velmora
