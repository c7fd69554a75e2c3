/*
 * Keeps one row of the status panel in step with its exhibit. FromJson sets the exhibit, icons and
 * element names; OnCreated finds the elements and starts listening to the content manager;
 * OnFirstFrame wires the button and shows the starting state. After that, placement events pass
 * through UpdateStatus, which ignores other exhibits, to Show, which sets text and icon. The
 * button goes the other way, resetting the row first and then the exhibit in the content manager.
 */
#include "ar/cloudanchor/Gca_Status.h"

#include "ar/ARContentManager.h"
#include "ar/cloudanchor/ARViewManager.h"
#include "core/AppServices.h"
#include "engine/ComponentRegistry.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/Log.h"

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string_view>

namespace velmora {

std::unique_ptr<Gca_Status> Gca_Status::FromJson(const nlohmann::json& properties,
                                                 const engine::TemplateContext& context) {
  auto row = std::make_unique<Gca_Status>();
  // A missing or empty name leaves the exhibit at None, while an unknown one throws, so a misspelt
  // name stops the loading instead of giving a row that never matches an event.
  if (const std::string name = properties.value("monument", std::string()); !name.empty()) {
    const auto monument = TryParse<Monuments>(name);
    if (!monument)
      throw std::invalid_argument("\"" + name + "\" is not a monument name");
    row->_monument = *monument;
  }
  if (const std::string name = properties.value("animation", std::string()); !name.empty()) {
    const auto animation = TryParse<VerticalWallAnimation>(name);
    if (!animation)
      throw std::invalid_argument("\"" + name + "\" is not a wall animation name");
    row->_animation = *animation;
  }
  row->_resolvedIcon = context.AssetPath(properties.value("resolvedIcon", std::string()));
  row->_notResolvedIcon = context.AssetPath(properties.value("notResolvedIcon", std::string()));
  row->_hostedIcon = context.AssetPath(properties.value("hostedIcon", std::string()));
  // The member's initial value is the fallback, so a row whose elements carry the default names
  // needs no property for them.
  row->statusTextName_ = properties.value("statusText", row->statusTextName_);
  row->statusIconName_ = properties.value("statusIcon", row->statusIconName_);
  row->resetButtonName_ = properties.value("resetButton", row->resetButtonName_);
  return row;
}

void Gca_Status::OnCreated() {
  const auto find = [this](const std::string& name) -> engine::SceneObject* {
    return name.empty() ? nullptr : Object().FindDescendant(name);
  };
  // A reference that is already set is kept, and one whose element is not found stays empty, which
  // the later code checks before use.
  if (engine::SceneObject* element = find(statusTextName_); element && !_statusText)
    _statusText = element->GetComponent<engine::Text>();
  if (engine::SceneObject* element = find(statusIconName_); element && !_statusIcon)
    _statusIcon = element->GetComponent<engine::Image>();
  if (engine::SceneObject* element = find(resetButtonName_); element && !_resetButton)
    _resetButton = element->GetComponent<engine::Button>();
  // A row on a page not shown yet still follows its exhibit: it listens from its creation on.
  if (ARContentManager* content = ARContentManager::FindInstance())
    Subscribe(*content);
}

void Gca_Status::Subscribe(ARContentManager& content) {
  // OnCreated and OnFirstFrame both come here; without the flag a second subscription would run
  // UpdateStatus twice for each event.
  if (subscribed_)
    return;
  subscribed_ = true;
  content.OnGCAContentPlaced.Subscribe(
      *this, [this](Monuments monument, VerticalWallAnimation animation, bool isResolved, bool isHosted) {
        UpdateStatus(monument, animation, isResolved, isHosted);
      });
}

void Gca_Status::OnFirstFrame() {
  // Covers the row that was created before a content manager existed, when OnCreated could not
  // subscribe.
  Subscribe(ARContentManager::instance());
  if (_resetButton)
    _resetButton->onClick.Subscribe(*this, [this] { ResetContent(); });
  // The row has been listening since its creation, so an event may already have made it live;
  // showing the rescan state then would overwrite that.
  if (!resloved)
    UpdateStatus(_monument, _animation, false, false);
}

std::string Gca_Status::ExhibitName() const {
  return std::string(_animation != VerticalWallAnimation::None ? ToString(_animation) : ToString(_monument));
}

std::string Gca_Status::Label() const { return _statusText ? _statusText->text : std::string(); }

void Gca_Status::Show(const char* suffix, const std::string& icon) {
  if (_statusText)
    _statusText->text = ExhibitName() + suffix;
  if (!_statusIcon)
    return;
  // With no icon configured for the state the sprite stays as it was, and only the tint below
  // changes.
  if (!icon.empty())
    _statusIcon->sprite = icon;
  // The state's colour tints the icon (white glyphs): live green, hosted amber, else grey.
  static constexpr glm::vec4 kLiveColour{0.3f, 0.75f, 0.4f, 1.0f};
  static constexpr glm::vec4 kHostedColour{0.9f, 0.65f, 0.2f, 1.0f};
  static constexpr glm::vec4 kRescanColour{0.55f, 0.58f, 0.62f, 1.0f};
  // Comparing through string_view compares the characters; comparing the raw pointers would depend
  // on where the literals are stored.
  const std::string_view state(suffix);
  _statusIcon->color = state == kLive ? kLiveColour : state == kHosted ? kHostedColour : kRescanColour;
}

void Gca_Status::UpdateStatus(Monuments monument, VerticalWallAnimation animation, bool isResolved,
                              bool isHosted) {
  // The event goes to every subscribed row, so both values must match: a monument row only reacts
  // when the event's animation is None.
  if (monument != _monument || animation != _animation)
    return;
  // Resolved and hosted gives live, hosted alone gives hosted, and neither gives rescan. Resolved
  // without hosted leaves the row as it is.
  if (isResolved && isHosted) {
    resloved = true;
    Show(kLive, _resolvedIcon);
  } else if (isHosted) {
    Show(kHosted, _hostedIcon);
  } else if (!isResolved) {
    Show(kRescan, _notResolvedIcon);
  }
}

// Returns the row to rescan without waiting for an event and clears the live flag.
void Gca_Status::ResetStatus() {
  app::Log().Info("GCA Status Reset");
  resloved = false;
  Show(kRescan, _notResolvedIcon);
}

void Gca_Status::ResetContent() {
  ResetStatus();
  // There may be no live AR view, in which case there is nothing to cancel and the exhibit is
  // still reset.
  if (ARViewManager* view = ARViewManager::FindLive(GetWorld()))
    view->CancelGCAProcess();
  ARContentManager::instance().ResetGCAExhibit(_monument, _animation);
  app::Log().Info("Reset GCA Artwork");
}

} // namespace velmora
