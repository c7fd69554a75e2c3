#pragma once

#include "ar/cloudanchor/CloudAnchorHistory.h"
#include "catalogue/Monuments.h"
#include "catalogue/VerticalWallAnimation.h"
#include "engine/Ref.h"
#include "engine/ar/ARTypes.h"
#include "ui/ViewController.h"

#include <chrono>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::engine {
class World;
}

namespace velmora {

class ARViewManager;
class Gca_Status;
class ResolveMenuManager;

// The cloud-anchor set-up: the mode it is in, its four pages (home page, resolve menu, privacy prompt,
// AR view; one shown at a time), the anchors to resolve, the anchors this launch hosted and resolved,
// and the stored anchor history. Root of the set-up's screens, which live below the application
// manager's `_googleCloudAnchorManager` object and are active only in the cloud-anchor mode.
class PersistentCloudAnchorsController : public ViewController {
public:
  enum class ApplicationMode : std::int32_t { Ready, Hosting, Adjusting, Resolving, Cancelled, Learn };

  static constexpr const char* kHasDisplayedStartInfo = "HasDisplayedStartInfo";

  struct HostedAnchor {
    std::string id;
    std::string name;
    engine::Pose pose;
  };

  ApplicationMode Mode = ApplicationMode::Ready;
  engine::Ref<engine::SceneObject> HomePage;
  engine::Ref<engine::SceneObject> ResolveMenu;
  engine::Ref<engine::SceneObject> PrivacyPrompt;
  engine::Ref<engine::SceneObject> ARView;
  // The ids the AR view resolves next.
  std::vector<std::string> ResolvingSet;
  std::vector<HostedAnchor> HostedAnchors;
  // The anchor objects of the ids resolved in this launch; resolved content hangs below them.
  std::map<std::string, engine::Ref<engine::SceneObject>> ResolvedAnchors;
  // The data-privacy page of the cloud-anchor service, opened by the privacy prompt's learn-more link.
  std::string PrivacyUrl = "https://policies.velmora.example/cloud-anchors/data-privacy";

  // The live controller of the world (active or not), or nullptr.
  static PersistentCloudAnchorsController* Find(engine::World& world);

  void SwitchToHomePage();
  void SwitchToResolveMenu();
  void SwitchToPrivacyPrompt();
  // The AR view, through the privacy prompt until it has been agreed to once.
  void SwitchToARView();
  // The rescan button: marker scanning on, every cloud-anchor exhibit reset, the AR view.
  void OnRescanButtonClicked();
  void OnLearnMoreClicked();

  // UTC now on the device's clock.
  std::chrono::system_clock::time_point NowUtc() const;
  CloudAnchorHistoryCollection LoadCloudAnchorHistory();
  void SaveCloudAnchorHistory(const CloudAnchorHistory& record);

  ARViewManager* GetARViewManager() const;
  ResolveMenuManager* GetResolveMenuManager() const;
  // Every status row below the controller, inactive ones included, in tree order.
  std::vector<Gca_Status*> StatusRows() const;

protected:
  void OnCreated() override;

private:
  void ShowOnly(engine::SceneObject* page);
};

std::string_view ToString(PersistentCloudAnchorsController::ApplicationMode mode);

} // namespace velmora
