/*
 * Binds one module's header, logo, body and button by element name, then lets the setters fill
 * them in. The setters need OnCreated to have run, since an unbound element makes them return
 * without effect or any later retry.
 */
#include "catalogue/GetInvolvedModuleController.h"

#include "catalogue/WebLink.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace velmora {

void GetInvolvedModuleController::OnCreated() {
  _sectionHeaderTextField = Bind<engine::Text>("_sectionHeaderTextField");
  _logoImage = Bind<engine::Image>("_logoImage");
  _sectionBodyTextField = Bind<engine::Text>("_sectionBodyTextField");
  _learnMoreButton = Bind<engine::Button>("_learnMoreButton");
  ViewController::OnCreated();
}

void GetInvolvedModuleController::SetHeaderText(const std::string& header) {
  if (_sectionHeaderTextField)
    _sectionHeaderTextField->text = header;
}

void GetInvolvedModuleController::SetBodyImage(const std::string& image) {
  if (_logoImage)
    _logoImage->sprite = image;
}

void GetInvolvedModuleController::SetBodyText(const std::string& body) {
  if (_sectionBodyTextField)
    _sectionBodyTextField->text = body;
}

// Opened without the card's web-portal check; only web addresses open.
void GetInvolvedModuleController::SetButtonLink(const std::string& url) {
  if (!_learnMoreButton)
    return;
  // Drops the earlier handler first, so that a second call replaces the link and one click does
  // not open two pages.
  link_.Reset();
  // The address is captured by copy because the click comes after this call has returned.
  link_ = _learnMoreButton->onClick.Subscribe(this, [this, url] { OpenWebLink(GetWorld(), url); });
}

} // namespace velmora
