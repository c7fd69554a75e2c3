#pragma once

#include "engine/World.h"
#include "events/APIManager.h"
#include "platform/AnalyticsEvents.h"
#include "platform/DocumentDatabase.h"
#include "platform/sim/MemoryLogSink.h"
#include "platform/sim/SimDevice.h"
#include "platform/sim/SimFiles.h"
#include "platform/sim/SimPreferences.h"
#include "startup/Launch.h"
#include "ui/ViewManager.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace velmora::testing {

using nlohmann::json;
using Seconds = std::chrono::seconds;

// Analytics events go nowhere; the analytics manager keeps the names it sent.
class DiscardedAnalytics final : public platform::AnalyticsEvents {
public:
  void LogEvent(std::string_view, std::chrono::system_clock::time_point) override {}
};

// A fresh world on the simulated device (preferences, files, clock at kStart) with the view manager and
// the event feed. Event documents are written relative to kStart.
class EventsWorld : public ::testing::Test {
protected:
  static constexpr std::int64_t kStart = 1'798'020'000; // 2026-12-23T10:00:00Z, the device's default start

  void SetUp() override {
    startup::AppOptions options;
    options.contentDir = VELMORA_CONTENT_DIR;
    options.device.utc = std::chrono::system_clock::time_point(Seconds(kStart));
    options.managers = {"ViewManager", "APIManager"};
    options.beforeScene = [](engine::World& started) {
      started.Services().analytics = std::make_unique<DiscardedAnalytics>();
    };
    std::string error;
    std::optional<startup::Launched> launched = startup::Launch(std::move(options), error);
    ASSERT_TRUE(launched) << error;
    device = std::move(launched->device);
    world = std::move(launched->world);
    api = &APIManager::instance();
  }

  void TearDown() override {
    world.reset(); // before the device, whose handles point into the world's services
    device.reset();
  }

  // An event document live from `fromNow` to `untilNow` seconds around the device's start.
  static json EventDocument(std::int64_t fromNow, std::int64_t untilNow,
                            std::vector<std::string> questions = {}, std::vector<std::string> featured = {}) {
    json points = json::array();
    for (const auto& name : featured)
      points.push_back({{"name", name}, {"id", 1}});
    return {{"name", "Evening of stories"},
            {"heroImg", "file:///hero.png"},
            {"startDateTime", {{"seconds", kStart + fromNow}, {"nanoseconds", 0}}},
            {"endDateTime", {{"seconds", kStart + untilNow}, {"nanoseconds", 0}}},
            {"loadingQuestions", questions},
            {"geolocationData", points},
            {"featCopy", "Featured tonight"},
            {"featImg", "file:///feat.png"}};
  }

  static platform::QuerySnapshot Snapshot(const std::vector<std::pair<std::string, json>>& documents) {
    platform::QuerySnapshot snapshot;
    for (const auto& [id, data] : documents)
      snapshot.documents.emplace_back(id, std::make_shared<const json>(data));
    return snapshot;
  }

  void StepSeconds(double seconds) { world->StepFrames(static_cast<int>(std::lround(seconds * 60.0))); }

  sim::SimPreferences& Prefs() { return device->Preferences(); }
  bool Logged(const std::string& text) const { return device->LogCapture().Contains(text); }
  std::filesystem::path EventsFolder() { return device->Files().PersistentDataFolder() / "events"; }
  std::map<std::string, std::string> TimeStates() const {
    std::map<std::string, std::string> states;
    for (const auto& [id, event] : api->events)
      states[id] = std::string(ToString(event.currentTimeState));
    return states;
  }

  std::unique_ptr<sim::SimDevice> device;
  std::unique_ptr<engine::World> world;
  APIManager* api = nullptr;
};

} // namespace velmora::testing
