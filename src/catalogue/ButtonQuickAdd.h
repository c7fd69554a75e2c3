#pragma once

#include "catalogue/Monuments.h"
#include "catalogue/QuickAddState.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/ui/PointerHandler.h"

#include <nlohmann/json_fwd.hpp>

#include <glm/vec4.hpp>

#include <cstdint>
#include <memory>
#include <string>

namespace velmora::engine {
class Button;
class Image;
class Text;
struct TemplateContext;
} // namespace velmora::engine

namespace velmora {

class QuickAddViewController;

// One monument's button in the quick-add picker: portrait, name and a circular action icon whose look
// follows the monument's content state (download, watch progress and cancel, add, delete). A hold of
// 1.5 s puts the picker into delete mode; a click chooses the monument.
class ButtonQuickAdd : public engine::Component, public engine::IPointerHandler {
public:
  using QuickAddState = velmora::QuickAddState;
  // Which of the picker's four icons the action icon shows.
  enum class ActionIcon { Add, Download, Downloading, Delete, Unset };

  static constexpr double kHoldToDeleteSeconds = 1.5;

  QuickAddState currentState = QuickAddState::None;
  Monuments figureToSelect = Monuments::None;
  std::string _assetLabelReference;
  engine::Ref<engine::Image> portraitImage;
  engine::Ref<engine::Image> backdrop;
  engine::Ref<engine::Button> plusIconButton;
  engine::Ref<engine::Image> DownloadProgressImage;
  engine::Ref<engine::Text> ProgressText;
  engine::Ref<engine::Text> TitleText;
  engine::Ref<engine::Text> FeatCopyText;
  engine::Ref<engine::Image> FeatImage;
  bool preLoaded = false;
  bool userIntendsToCancelDownload = false;
  engine::Ref<engine::Button> button;
  glm::vec4 initialColor{1.0f};
  engine::Ref<QuickAddViewController> QuickAddView;
  float progressPercent = 0.0f;
  bool isEventFeaturedMonument = false;
  bool isEventMainFeaturedMonument = false;

  // Template properties: "monument" (a Monuments name), "label", "preLoaded", "isEventFeaturedMonument",
  // "isEventMainFeaturedMonument".
  static std::unique_ptr<ButtonQuickAdd> FromJson(const nlohmann::json& properties,
                                                  const engine::TemplateContext& context);

  // Parses the text as a monument name. The content label and the built-in flag follow the monument's
  // record, so a featured button always downloads what it shows. Returns false (logged, button
  // unchanged) for a text that is not a monument name.
  bool SetFigureToSelect(const std::string& name);
  void SetFeatCopyAndFeatImg(const std::string& featCopy, const std::string& featImg);
  Monuments GetFigureToSelect() const { return figureToSelect; }
  const std::string& AssetLabel() const { return _assetLabelReference; }

  void SetButtonIcon(QuickAddState state);
  void UpdateButtonIcon(Monuments monument, QuickAddState state);
  void SetProgressFillAmount(Monuments monument, std::int32_t percent);

  void OnPlusIconButtonClicked();
  void AutoDownload();
  void DisableQuickAddButton();
  void EnableQuickAddButton();
  void ToggleDownloadProgressImage(bool on);
  void IndicateSelection();
  void Deselect();

  ActionIcon ShownIcon() const { return shownIcon_; }

  unsigned HandledPointerEvents() const override {
    return engine::PointerEventKind::Up | engine::PointerEventKind::Exit;
  }
  void OnPointerUp(const engine::PointerEvent& event) override;
  void OnPointerExit(const engine::PointerEvent& event) override;

protected:
  void OnCreated() override;
  void OnFirstFrame() override;

private:
  void BindElements();
  void OnTouchDown();
  engine::Routine HoldToDelete();
  void StopHold(bool releasing);
  void EnterDeleteMode();
  void OnRelease();
  void Choose();
  void Download();
  void Cancel();
  void Delete();
  void ShowIcon(ActionIcon icon);
  void ShowAsUndownloaded();
  void SetTitleColor(const glm::vec4& color);
  void SetProgressTextShown(bool shown);
  bool PickerInDeleteMode() const;

  ActionIcon shownIcon_ = ActionIcon::Unset;
  bool holding_ = false;
  double holdStart_ = 0.0;
};

} // namespace velmora
