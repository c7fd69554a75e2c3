/*
 * Drives one monument's entry in the quick-add picker: it shows whether the monument can be
 * placed, downloaded, cancelled or deleted, and carries that action out. State events from
 * AddressableManager and the download, cancel and delete actions end in SetButtonIcon, which
 * stores currentState and redraws the entry; a click on the plus icon then acts on the stored
 * state. A click on the entry selects the monument, while a long press puts the picker in delete
 * mode through QuickAddView. OnFirstFrame fills in the portrait and starts the cache check, so
 * monument and label must be set before it runs.
 */
#include "catalogue/ButtonQuickAdd.h"

#include "ar/ARContentManager.h"
#include "ar/PlaceableModel.h"
#include "audio/AudioManager.h"
#include "catalogue/AddressableManager.h"
#include "catalogue/CatalogueState.h"
#include "catalogue/MonumentData.h"
#include "catalogue/PortraitLook.h"
#include "catalogue/QuickAddViewController.h"
#include "core/AppServices.h"
#include "engine/ComponentRegistry.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEffect.h"
#include "onboarding/TutorialViewController.h"
#include "platform/Log.h"
#include "ui/OnTouchButton.h"
#include "ui/ViewManager.h"

#include <nlohmann/json.hpp>

#include <filesystem>

namespace velmora {

namespace {

const glm::vec4 kOpaqueWhite{1.0f};
// Disabled colour of an entry that cannot be used at all; entries that merely lack their content
// use kOpaqueWhite instead, so they do not look greyed.
const glm::vec4 kGreyedTint{0.8f, 0.8f, 0.8f, 0.5f};
const glm::vec4 kTitleBlack{0.0f, 0.0f, 0.0f, 1.0f};
const glm::vec4 kTitleGrey{0.5f, 0.5f, 0.5f, 1.0f};
// Frame times are whole frames; a hold that reached the threshold up to rounding counts as reached.
constexpr double kTimeTolerance = 1e-9;

// Gives nullptr both when the element is missing and when it lacks the component, so a template
// may leave elements out and the methods test each reference before using it.
template <class T> T* Under(const engine::SceneObject& root, const char* name) {
  engine::SceneObject* element = root.FindDescendant(name);
  return element ? element->GetComponent<T>() : nullptr;
}

// Switches the component's whole scene object, so its children go with it; null is accepted.
void SetShown(engine::Component* component, bool shown) {
  if (component)
    component->Object().SetActive(shown);
}

} // namespace

// A missing key takes the default given here, but a key of the wrong type makes value() throw. A
// monument name that does not parse leaves figureToSelect at its initial value.
std::unique_ptr<ButtonQuickAdd> ButtonQuickAdd::FromJson(const nlohmann::json& properties,
                                                         const engine::TemplateContext& /*context*/) {
  auto made = std::make_unique<ButtonQuickAdd>();
  made->_assetLabelReference = properties.value("label", std::string());
  made->preLoaded = properties.value("preLoaded", false);
  made->isEventFeaturedMonument = properties.value("isEventFeaturedMonument", false);
  made->isEventMainFeaturedMonument = properties.value("isEventMainFeaturedMonument", false);
  if (const auto monument = TryParse<Monuments>(properties.value("monument", std::string())))
    made->figureToSelect = *monument;
  return made;
}

// An unknown name returns false and leaves the button as it was. Only the fields change here;
// portrait and title are not redrawn.
bool ButtonQuickAdd::SetFigureToSelect(const std::string& name) {
  const auto monument = TryParse<Monuments>(name);
  if (!monument) {
    app::Log().Error("\"" + name + "\" is not a monument name");
    return false;
  }
  figureToSelect = *monument;
  if (const MonumentData* record = FindMonumentRecord(GetWorld(), figureToSelect)) {
    _assetLabelReference = record->_assetLabelReference;
    // A record that names a prefab needs no download, which makes OnFirstFrame skip the cache
    // check.
    preLoaded = !record->Prefab().empty();
  } else {
    _assetLabelReference = ContentLabelOf(figureToSelect);
    preLoaded = false;
  }
  return true;
}

// Without the text element the image is not touched either. If the picture file is missing, the
// new text stays and the image keeps its former look.
void ButtonQuickAdd::SetFeatCopyAndFeatImg(const std::string& featCopy, const std::string& featImg) {
  if (!FeatCopyText)
    return;
  FeatCopyText->text = featCopy;
  if (!FeatImage)
    return;
  // Passing an error code keeps the file test from throwing; a path that cannot be examined counts
  // as not downloaded.
  std::error_code error;
  if (!std::filesystem::is_regular_file(featImg, error)) {
    app::Log().Info("featured image has not been downloaded");
    return;
  }
  // Shown whole and as it is: the element's faint tint is the look of the empty panel only.
  FeatImage->sprite = featImg;
  FeatImage->color = kOpaqueWhite;
  FeatImage->type = engine::Image::Type::Simple;
  FeatImage->preserveAspect = false;
}

// --- lifecycle

void ButtonQuickAdd::BindElements() {
  const engine::SceneObject& self = Object();
  portraitImage = Under<engine::Image>(self, "portraitImage");
  backdrop = Under<engine::Image>(self, "backdrop");
  plusIconButton = Under<engine::Button>(self, "plusIconButton");
  DownloadProgressImage = Under<engine::Image>(self, "DownloadProgressImage");
  ProgressText = Under<engine::Text>(self, "ProgressText");
  TitleText = Under<engine::Text>(self, "TitleText");
  FeatCopyText = Under<engine::Text>(self, "FeatCopyText");
  FeatImage = Under<engine::Image>(self, "FeatImage");
  button = self.GetComponent<engine::Button>();
}

void ButtonQuickAdd::OnCreated() {
  BindElements();
  // Both events are raised for all monuments, so the handlers compare the monument with
  // figureToSelect and ignore the rest.
  AddressableManager& downloads = AddressableManager::instance();
  downloads.OnDownloadProgressUpdate.Subscribe(
      *this, [this](Monuments monument, std::int32_t percent) { SetProgressFillAmount(monument, percent); });
  downloads.OnDownloadStateUpdate.Subscribe(
      *this, [this](Monuments monument, QuickAddState state) { UpdateButtonIcon(monument, state); });
  if (button) {
    button->onClick.Subscribe(*this, [this] { OnRelease(); });
    button->colors.disabledColor = kOpaqueWhite;
  }
  if (plusIconButton)
    plusIconButton->onClick.Subscribe(*this, [this] { OnPlusIconButtonClicked(); });
  // The long press depends on this component, so it is added when the template does not provide
  // it.
  auto* touch = Object().GetComponent<OnTouchButton>();
  if (!touch)
    touch = &Object().AddComponent<OnTouchButton>();
  touch->OnTouch.Subscribe(*this, [this] { OnTouchDown(); });
  // Without this parent the entry can still select its monument, but it has no icons to copy and
  // no delete mode to enter.
  QuickAddView = Object().GetComponentInParent<QuickAddViewController>();
  if (!QuickAddView)
    app::Log().Info("Ensure that a QuickAddViewController is the parent of " + Object().Name());
}

void ButtonQuickAdd::OnFirstFrame() {
  if (figureToSelect == Monuments::None)
    return;
  if (!portraitImage) {
    app::Log().Info("Please specify a portrait image on Quick Add button " + Object().Name());
    return;
  }
  if (const MonumentData* record = FindMonumentRecord(GetWorld(), figureToSelect)) {
    if (TitleText)
      TitleText->text = record->Name();
    ShowRecordPortrait(GetWorld(), *portraitImage, *record);
  }
  if (!backdrop) {
    app::Log().Info("Please specify a backdrop on Quick Add button " + Object().Name());
    return;
  }
  // Kept before any selection marking so that Deselect can restore the authored colour.
  initialColor = backdrop->color;
  if (!preLoaded)
    AddressableManager::instance().UpdateDictionaries(*this);
}

// --- state machine

void ButtonQuickAdd::UpdateButtonIcon(Monuments monument, QuickAddState state) {
  if (monument == figureToSelect)
    SetButtonIcon(state);
}

// The entry is first reset to enabled, because an earlier state may have greyed it and hidden the
// plus icon; each case then takes away what it does not allow.
void ButtonQuickAdd::SetButtonIcon(QuickAddState state) {
  EnableQuickAddButton();
  currentState = state;
  const AddressableManager& downloads = AddressableManager::instance();
  const bool downloaded = downloads.hasMonumentBeenDownloaded(figureToSelect);
  switch (state) {
  case QuickAddState::ReadyToAdd:
    // There is no return after this: an already spawned monument stays greyed with its plus icon
    // hidden, while icon picture and title below are still brought up to date.
    if (ARContentManager::instance().IsMonumentSpawned(figureToSelect))
      DisableQuickAddButton();
    // True when exactly one source provides the content. Downloaded and not preloaded gives the
    // add icon; with neither, as with both, the previous icon, ring and title stay.
    if ((downloaded && !preLoaded) || (preLoaded && !downloaded)) {
      ShowIcon(ActionIcon::Add);
      ToggleDownloadProgressImage(false);
      SetProgressTextShown(false);
      SetTitleColor(kTitleBlack);
    }
    break;
  case QuickAddState::Undownloaded:
    ShowIcon(ActionIcon::Download);
    ToggleDownloadProgressImage(false);
    SetProgressTextShown(false);
    SetTitleColor(kTitleGrey);
    ShowAsUndownloaded();
    break;
  case QuickAddState::Downloading:
    ShowIcon(ActionIcon::Downloading);
    ToggleDownloadProgressImage(true);
    SetProgressTextShown(true);
    SetTitleColor(kTitleBlack);
    ShowAsUndownloaded();
    break;
  // Delete is offered only for downloaded content. A download still running and not cancelled goes
  // back to the Downloading look, which also resets currentState so that the plus icon cancels;
  // anything else is greyed out.
  case QuickAddState::Deletable:
    if (downloaded && !preLoaded)
      ShowIcon(ActionIcon::Delete);
    else if (downloads.IsMonumentDownloading(figureToSelect) &&
             !downloads.IsDownloadCancelled(figureToSelect))
      SetButtonIcon(QuickAddState::Downloading);
    else
      DisableQuickAddButton();
    break;
  case QuickAddState::Disabled: DisableQuickAddButton(); break;
  // The plus icon does nothing in this state, so a new download cannot be started from it until
  // another state arrives.
  case QuickAddState::Cancelled:
    ShowIcon(ActionIcon::Download);
    ToggleDownloadProgressImage(false);
    SetProgressTextShown(true);
    if (ProgressText)
      ProgressText->text = "Aborting..";
    ShowAsUndownloaded();
    break;
  case QuickAddState::None: break;
  }
}

// For 45 percent the ring fills to 0.45 and the text reads "45%". Reaching 100 also moves the
// entry to ReadyToAdd.
void ButtonQuickAdd::SetProgressFillAmount(Monuments monument, std::int32_t percent) {
  if (monument != figureToSelect)
    return;
  if (DownloadProgressImage)
    DownloadProgressImage->SetFillAmount(static_cast<float>(percent) / 100.0f);
  if (ProgressText)
    ProgressText->text = std::to_string(percent) + "%";
  if (percent == 100)
    SetButtonIcon(QuickAddState::ReadyToAdd);
}

// Blocks selecting the monument but leaves the plus icon usable, since that is where download and
// cancel are. The white replaces a grey tint left by DisableQuickAddButton.
void ButtonQuickAdd::ShowAsUndownloaded() {
  if (!button)
    return;
  button->SetInteractable(false);
  button->colors.disabledColor = kOpaqueWhite;
}

void ButtonQuickAdd::DisableQuickAddButton() {
  if (button) {
    button->SetInteractable(false);
    button->colors.disabledColor = kGreyedTint;
  }
  if (portraitImage) {
    engine::SceneObject& portrait = portraitImage->Object();
    // The effect is added on first need and afterwards only switched on and off;
    // EnableQuickAddButton therefore has nothing to undo on a portrait that was never greyed.
    auto* effect = portrait.GetComponent<engine::UIEffect>();
    if (!effect)
      effect = &portrait.AddComponent<engine::UIEffect>();
    effect->SetEnabled(true);
    effect->effectMode = engine::UIEffect::EffectMode::Grayscale;
    effect->effectFactor = 0.9f;
    effect->colorMode = engine::UIEffect::ColorMode::Subtract;
    effect->colorFactor = 0.06f;
  }
  SetShown(plusIconButton.Get(), false);
}

void ButtonQuickAdd::EnableQuickAddButton() {
  if (button)
    button->SetInteractable(true);
  if (portraitImage)
    if (auto* effect = portraitImage->Object().GetComponent<engine::UIEffect>())
      effect->SetEnabled(false);
  SetShown(plusIconButton.Get(), true);
}

void ButtonQuickAdd::ToggleDownloadProgressImage(bool on) {
  if (!DownloadProgressImage)
    return;
  engine::SceneObject& ring = DownloadProgressImage->Object();
  ring.SetActive(on);
  // The ring's holder is switched along with it, unless the ring sits directly under this button,
  // where that would hide the whole entry.
  if (engine::SceneObject* holder = ring.Parent(); holder && holder != &Object())
    holder->SetActive(on);
}

void ButtonQuickAdd::SetProgressTextShown(bool shown) { SetShown(ProgressText.Get(), shown); }

void ButtonQuickAdd::SetTitleColor(const glm::vec4& color) {
  if (TitleText)
    TitleText->color = color;
}

void ButtonQuickAdd::ShowIcon(ActionIcon icon) {
  // Recorded even when the picture cannot be drawn for lack of a picker, source or target image.
  shownIcon_ = icon;
  if (!plusIconButton || !QuickAddView)
    return;
  const engine::Image* source = QuickAddView->Icon(icon);
  auto* target = plusIconButton->Object().GetComponent<engine::Image>();
  if (!source || !target)
    return;
  target->sprite = source->sprite;
  target->color = source->color;
}

void ButtonQuickAdd::IndicateSelection() { IndicateSelectionOn(backdrop.Get()); }
void ButtonQuickAdd::Deselect() { DeselectOn(backdrop.Get(), initialColor); }

// --- touches and clicks

bool ButtonQuickAdd::PickerInDeleteMode() const {
  return QuickAddView && QuickAddView->selectionMode == QuickAddSelectMode::DeleteMode;
}

// No hold begins in delete mode, which is already what it would lead to, or during a download.
void ButtonQuickAdd::OnTouchDown() {
  if (PickerInDeleteMode() || currentState == QuickAddState::Downloading)
    return;
  holding_ = true;
  holdStart_ = GetWorld().Time();
  StartRoutine(HoldToDelete());
}

engine::Routine ButtonQuickAdd::HoldToDelete() {
  co_await engine::WaitSeconds(kHoldToDeleteSeconds);
  EnterDeleteMode();
}

void ButtonQuickAdd::EnterDeleteMode() {
  holding_ = false;
  if (QuickAddView)
    QuickAddView->ChangeSelectMode(QuickAddSelectMode::DeleteMode);
}

// The touch system hands the release to controls before timed routines run in a frame, so a release in
// the very frame the hold reaches its time would otherwise cancel it; such a hold has been held long
// enough and enters delete mode before the release is handled.
void ButtonQuickAdd::StopHold(bool releasing) {
  const bool reached = GetWorld().Time() - holdStart_ + kTimeTolerance >= kHoldToDeleteSeconds;
  // Worked out before holding_ is cleared. If HoldToDelete already fired, holding_ is false and
  // delete mode is not entered twice. The tolerance matters at the edge: with a threshold of 1 s,
  // a measured 0.9999999999 s still counts.
  const bool enter = releasing && holding_ && reached;
  holding_ = false;
  StopAllRoutines();
  if (enter)
    EnterDeleteMode();
}

void ButtonQuickAdd::OnPointerUp(const engine::PointerEvent& /*event*/) { StopHold(true); }
// Sliding off the entry drops the hold, however long it lasted.
void ButtonQuickAdd::OnPointerExit(const engine::PointerEvent& /*event*/) { StopHold(false); }

// In delete mode a click selects nothing, so the release that ends a long press does not also
// choose the monument.
void ButtonQuickAdd::OnRelease() {
  if (!PickerInDeleteMode())
    Choose();
}

void ButtonQuickAdd::Choose() {
  if (figureToSelect == Monuments::None)
    return;
  ARContentManager& ar = ARContentManager::instance();
  // The selection must come first, since the prefab lookup below reads it. Without prefab data the
  // monument stays selected, but the picker is not swiped down and the tutorial is not told.
  ar.SetSelectedMonument(figureToSelect);
  AudioManager::instance().PlaySFXBasicButton();
  if (!ar.GetSelectedMonumentPrefabData())
    return;
  if (QuickAddView)
    QuickAddView->SwipeDownAnimationOnChoose();
  if (TutorialViewController* tutorial = ViewManager::instance().GetUI_Tutorial())
    tutorial->isQuickAddMonumentSelected = true;
}

void ButtonQuickAdd::OnPlusIconButtonClicked() {
  switch (currentState) {
  case QuickAddState::ReadyToAdd: OnRelease(); break;
  case QuickAddState::Undownloaded: Download(); break;
  case QuickAddState::Downloading: Cancel(); break;
  case QuickAddState::Deletable: Delete(); break;
  default: break;
  }
}

void ButtonQuickAdd::AutoDownload() { Download(); }

void ButtonQuickAdd::Download() {
  AddressableManager& downloads = AddressableManager::instance();
  // A stop flag left by an earlier Cancel is cleared before the new request.
  downloads.FlagStopMonumentDownload(figureToSelect, false);
  StopAllRoutines();
  holding_ = false;
  // Set before the request, so that a state announced while the request runs is not overwritten by
  // this one.
  SetButtonIcon(QuickAddState::Downloading);
  downloads.GetAssetBundle(figureToSelect, _assetLabelReference);
  AudioManager::instance().PlaySFXSelectMonument();
}

void ButtonQuickAdd::Cancel() {
  StopAllRoutines();
  holding_ = false;
  AddressableManager::instance().FlagStopMonumentDownload(figureToSelect, true);
  AudioManager::instance().PlaySFXDeselectMonument();
  SetButtonIcon(QuickAddState::Cancelled);
}

void ButtonQuickAdd::Delete() {
  AddressableManager::instance().DeleteAssetBundle(figureToSelect, _assetLabelReference);
  ARContentManager& ar = ARContentManager::instance();
  if (ar.IsMonumentSpawned(figureToSelect)) {
    // The model is looked up before the monument leaves the spawn list; the list entry is removed
    // even if no model is found.
    if (PlaceableModel* model = ar.GetMonument(figureToSelect))
      GetWorld().Destroy(model->Object());
    ar.RemoveParticleFromSpawnList(figureToSelect);
  }
  SetButtonIcon(QuickAddState::Disabled);
  AudioManager::instance().PlaySFXDeleteMonument();
}

} // namespace velmora
