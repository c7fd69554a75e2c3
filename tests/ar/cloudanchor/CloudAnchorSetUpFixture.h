/*
 * Starts the application with prepared content, swaps in a fake anchor service and opens the
 * cloud-anchor set-up, so a test begins with a live controller. Resolve requests wait in the fake
 * until the test completes them by id, and frames are then stepped until the monument stands. The
 * world's services own both fakes; the fixture keeps plain pointers to them, which hold only while
 * those services do.
 */
#pragma once

#include "ar/ARContentManager.h"
#include "ar/PlaceableModel.h"
#include "ar/cloudanchor/ARViewManager.h"
#include "ar/cloudanchor/Gca_Status.h"
#include "ar/cloudanchor/PersistentCloudAnchorsController.h"
#include "core/ApplicationManager.h"
#include "engine/World.h"
#include "platform/CloudAnchors.h"
#include "support/FakeContentDelivery.h"
#include "support/LaunchFixture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace velmora::testing {

// The service as a test drives it: requests are kept, and the test completes them when it likes.
class FakeCloudAnchors final : public platform::CloudAnchors {
public:
  void SetAuthorizationToken(std::string token) override { this->token = std::move(token); }
  platform::FeatureMapQuality EstimateFeatureMapQualityForHosting(const platform::Pose&,
                                                                  const glm::vec3&) override {
    return quality;
  }
  // True means the request was taken; the callback waits in hosts, oldest first, until a test runs
  // it.
  bool HostCloudAnchor(const platform::Pose& anchor, int, Completion done) override {
    hosts.push_back({anchor, std::move(done)});
    return true;
  }
  bool ResolveCloudAnchor(const std::string& id, Completion done) override {
    // A second request for the same id replaces the first callback, which then never runs.
    resolves[id] = std::move(done);
    return true;
  }
  // Waiting callbacks are dropped without being called, so a later Resolve of their ids returns
  // false.
  void CancelAll() override {
    hosts.clear();
    resolves.clear();
  }

  // Completes the resolve of `id` with the anchor found at `pose`; false when none is waiting.
  bool Resolve(const std::string& id, const platform::Pose& pose) {
    const auto it = resolves.find(id);
    if (it == resolves.end())
      return false;
    // The callback is moved out and its entry erased before the call, because it may ask for the
    // same id again or cancel everything, which would invalidate the iterator.
    const Completion done = std::move(it->second);
    resolves.erase(it);
    done({platform::CloudAnchorState::Success, id, pose, ""});
    return true;
  }

  struct Host {
    platform::Pose pose;
    Completion done;
  };
  std::string token;
  platform::FeatureMapQuality quality = platform::FeatureMapQuality::Insufficient;
  std::vector<Host> hosts;
  std::map<std::string, Completion> resolves;
};

// The application in the exhibition hall, started into the cloud-anchor set-up with the fake service.
class CloudAnchorSetUpFixture : public LaunchFixture {
protected:
  using Mode = PersistentCloudAnchorsController::ApplicationMode;

  void SetUp() override {
    startup::AppOptions options;
    options.prefs = {{"FinishOnBoard", 1}, {"HasDisplayedStartInfo", 1}};
    options.worldFile = std::filesystem::path(VELMORA_CONTENT_DIR) / "worlds/exhibition-hall.json";
    // The sticker monuments' content is on the device already: small templates with a scale factor.
    options.beforeScene = [this](engine::World& built) {
      auto fake = std::make_unique<FakeContentDelivery>(built.Dispatcher(), folder_.Path());
      for (const char* monument : {"Monument07", "Monument12"}) {
        std::string label = monument;
        // Delivery labels start with a small letter: "Monument07" is cached as "monument07", while
        // the template text keeps the capital.
        label[0] = 'm';
        fake->cached.insert(label);
        fake->templateTexts[label] = std::string(R"({"name": ")") + monument +
                                     R"(", "components": [{"type": "PlaceableModel", "Monument": ")" +
                                     monument + R"(", "googleCloudAnchorScaleFactor": 0.5}]})";
      }
      // The pointer is taken before the move, which leaves the unique_ptr empty.
      delivery = fake.get();
      built.Services().contentDelivery = std::move(fake);
    };
    LaunchWith(std::move(options));
    // A fatal assertion inside LaunchWith returns from that function alone, so without this check
    // set-up would go on with a world that may not exist.
    if (HasFatalFailure())
      return;
    auto fake = std::make_unique<FakeCloudAnchors>();
    service = fake.get();
    // Swapped in before the set-up opens, so that its requests reach the fake.
    world->Services().cloudAnchors = std::move(fake);
    world->Step();
    app().StartARApplication();
    app().OpenCloudAnchorSetup();
    world->Step();
    ASSERT_NE(controller(), nullptr);
  }

  ApplicationManager& app() { return ApplicationManager::instance(); }
  ARContentManager& content() { return ARContentManager::instance(); }
  PersistentCloudAnchorsController* controller() { return PersistentCloudAnchorsController::Find(*world); }
  // Needs the controller to exist, which SetUp asserts.
  ARViewManager* view() { return controller()->GetARViewManager(); }
  // Counts 60 frames to the second. Adding 0.5 rounds to the nearest frame, so 29.9 s gives 1794
  // even if the product falls just short.
  void StepSeconds(double seconds) { world->StepFrames(static_cast<std::int64_t>(seconds * 60.0 + 0.5)); }

  Gca_Status* Row(const std::string& exhibit) {
    for (Gca_Status* row : controller()->StatusRows())
      if (row->ExhibitName() == exhibit)
        return row;
    return nullptr;
  }
  // The AR view shown, resolving these ids, each mapped to its monument.
  void ResolveMonuments(const std::map<std::string, Monuments>& ids) {
    controller()->ResolvingSet.clear();
    for (const auto& [id, monument] : ids) {
      // Tells the content manager which monument belongs to the id; without it a resolved anchor
      // has nothing to name its content.
      content()._cloudAnchoredMonumentToSpawn[id] = monument;
      controller()->ResolvingSet.push_back(id);
    }
    controller()->Mode = Mode::Resolving;
    controller()->SwitchToARView();
    // Waits out the view's preparation time with a small margin, so the requests are with the
    // service when the caller completes them.
    StepSeconds(ARViewManager::kStartPrepareTime + 0.1);
  }
  // Steps until the monument stands below a resolved anchor (its content may have to download first).
  bool StepUntilPlaced(Monuments monument, int frames = 600) {
    // Stops as soon as the monument is recorded as placed, or after 600 frames, which is 10 s; the
    // return value checks the record once more, so running out of frames gives false.
    for (int i = 0; i < frames && !content()._spawnedCloudAnchoredMonuments.contains(monument); ++i) {
      // Both labels are finished on each frame, because the frame in which a download starts isn't
      // known here.
      for (const char* label : {"monument07", "monument12"})
        delivery->EndTransfer(label, true);
      world->Step();
    }
    world->StepFrames(2); // and past the model's first frame
    return content()._spawnedCloudAnchoredMonuments.contains(monument);
  }
  std::vector<PlaceableModel*> Models(Monuments monument) {
    std::vector<PlaceableModel*> found;
    for (PlaceableModel* model : world->FindObjectsOfType<PlaceableModel>(true))
      if (model->Monument == monument && !model->Object().IsPendingDestroy())
        found.push_back(model);
    return found;
  }

  TempFolder folder_;
  FakeContentDelivery* delivery = nullptr;
  FakeCloudAnchors* service = nullptr;
};

} // namespace velmora::testing
