/*
 * Switches between the pages of the cloud-anchor screen and gives access to the stored anchor
 * history. OnCreated looks up the four pages and binds the buttons; every page change ends in
 * ShowOnly, which leaves at most one page active. The way to the AR view leads through the privacy
 * prompt until the agreement is stored in the preferences. The history calls build a short-lived
 * store over those same preferences and pass it NowUtc, against which the age of records is
 * measured.
 */
#include "ar/cloudanchor/PersistentCloudAnchorsController.h"

#include "ar/ARContentManager.h"
#include "ar/ImageRecognitionManager.h"
#include "ar/cloudanchor/ARViewManager.h"
#include "ar/cloudanchor/CloudAnchorHistoryStore.h"
#include "ar/cloudanchor/Gca_Status.h"
#include "ar/cloudanchor/ResolveMenuManager.h"
#include "core/AppServices.h"
#include "engine/World.h"
#include "platform/Browser.h"
#include "platform/DeviceClock.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "util/EnumNames.h"

#include <array>
#include <chrono>

namespace velmora {

std::string_view ToString(PersistentCloudAnchorsController::ApplicationMode mode) {
  static constexpr std::array<std::string_view, 6> names = {"Ready",     "Hosting",   "Adjusting",
                                                            "Resolving", "Cancelled", "Learn"};
  return util::NameByValue(names, mode);
}

std::chrono::system_clock::time_point PersistentCloudAnchorsController::NowUtc() const {
  engine::World& world = GetWorld();
  const platform::DeviceClock* clock = world.Services().clock.get();
  const auto start = clock ? clock->StartUtc() : std::chrono::system_clock::now();
  // The device clock gives only the start, so the world's running seconds are added: a start of
  // 10:00:00 and a world time of 90.5 give 10:01:30.5. The cast is needed because floating-point
  // seconds do not convert implicitly to the clock's integer ticks.
  return start + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                     std::chrono::duration<double>(world.Time()));
}

// An object waiting to be destroyed can still turn up in the search, so it is passed over; the
// result is null when no other controller is left.
PersistentCloudAnchorsController* PersistentCloudAnchorsController::Find(engine::World& world) {
  for (PersistentCloudAnchorsController* controller :
       world.FindObjectsOfType<PersistentCloudAnchorsController>(true))
    if (!controller->Object().IsPendingDestroy())
      return controller;
  return nullptr;
}

void PersistentCloudAnchorsController::OnCreated() {
  ViewController::OnCreated();
  HomePage = Element("HomePage");
  ResolveMenu = Element("ResolveMenu");
  PrivacyPrompt = Element("PrivacyPrompt");
  ARView = Element("ARView");
  BindButton("RescanButton", [this] { OnRescanButtonClicked(); });
  BindButton("ResolveMenuButton", [this] { SwitchToResolveMenu(); });
  BindButton("ResolveMenuBackButton", [this] { SwitchToHomePage(); });
  // The agreement is stored before the AR view opens, so later visits skip the prompt. Going back
  // stores nothing, and the prompt appears again next time.
  BindButton("PrivacyAgreeButton", [this] {
    app::Prefs().SetInt(kHasDisplayedStartInfo, 1);
    ShowOnly(ARView.Get());
  });
  BindButton("PrivacyBackButton", [this] { SwitchToHomePage(); });
  BindButton("LearnMoreButton", [this] { OnLearnMoreClicked(); });
}

// Pages that were not found are skipped. Passing null hides all of them, which is what happens
// when the wanted page itself is missing.
void PersistentCloudAnchorsController::ShowOnly(engine::SceneObject* page) {
  for (engine::SceneObject* each : {HomePage.Get(), ResolveMenu.Get(), PrivacyPrompt.Get(), ARView.Get()})
    if (each)
      each->SetActive(each == page);
}

void PersistentCloudAnchorsController::SwitchToHomePage() {
  app::Log().Info("Cloud anchor home page");
  ShowOnly(HomePage.Get());
}

void PersistentCloudAnchorsController::SwitchToResolveMenu() {
  ShowOnly(ResolveMenu.Get());
  if (ResolveMenuManager* menu = GetResolveMenuManager())
    menu->Refresh();
}

void PersistentCloudAnchorsController::SwitchToPrivacyPrompt() { ShowOnly(PrivacyPrompt.Get()); }

void PersistentCloudAnchorsController::SwitchToARView() {
  // This switch ends at the prompt; the agree button then opens the AR view itself.
  if (!app::PrefFlag(kHasDisplayedStartInfo)) {
    SwitchToPrivacyPrompt();
    return;
  }
  ShowOnly(ARView.Get());
}

void PersistentCloudAnchorsController::OnRescanButtonClicked() {
  // Image tracking and the content reset come before the page change, so they have taken effect
  // even when the privacy prompt appears and the user turns back.
  ImageRecognitionManager::instance().EnableTrackedImageManager();
  ARContentManager::instance().ResetGCAContent();
  SwitchToARView();
}

void PersistentCloudAnchorsController::OnLearnMoreClicked() {
  if (platform::Browser* browser = GetWorld().Services().browser.get())
    browser->OpenUrl(PrivacyUrl);
}

// Not a pure read: loading also removes expired records from the preference.
CloudAnchorHistoryCollection PersistentCloudAnchorsController::LoadCloudAnchorHistory() {
  return CloudAnchorHistoryStore(app::Prefs(), app::Log()).Load(NowUtc());
}

void PersistentCloudAnchorsController::SaveCloudAnchorHistory(const CloudAnchorHistory& record) {
  CloudAnchorHistoryStore(app::Prefs(), app::Log()).Save(record, NowUtc());
}

// Null when the page or its component is missing, so callers have to check.
ARViewManager* PersistentCloudAnchorsController::GetARViewManager() const {
  return ARView ? ARView->GetComponent<ARViewManager>() : nullptr;
}

ResolveMenuManager* PersistentCloudAnchorsController::GetResolveMenuManager() const {
  return ResolveMenu ? ResolveMenu->GetComponent<ResolveMenuManager>() : nullptr;
}

std::vector<Gca_Status*> PersistentCloudAnchorsController::StatusRows() const {
  std::vector<Gca_Status*> rows;
  // The lambda takes itself as an argument because it cannot name itself in its own body. Each
  // object is visited before its children, so rows come out in hierarchy order; the pointers are
  // not owned, and the list is built anew on each call.
  const auto walk = [&rows](const auto& self, engine::SceneObject& object) -> void {
    if (auto* row = object.GetComponent<Gca_Status>())
      rows.push_back(row);
    for (engine::SceneObject* child : object.Children())
      self(self, *child);
  };
  walk(walk, Object());
  return rows;
}

} // namespace velmora
