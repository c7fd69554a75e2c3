#pragma once

#include "ar/ARContentManager.h"
#include "audio/AudioPlayer.h"
#include "catalogue/BrowseViewController.h"
#include "catalogue/Catalogue.h"
#include "catalogue/CatalogueState.h"
#include "catalogue/MonumentRecordReader.h"
#include "platform/AnalyticsEvents.h"
#include "platform/audio/OggClipDecoder.h"
#include "platform/audio/SoftMixer.h"
#include "ui/ShellFixture.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace velmora::testing {

// Analytics events go nowhere; the manager's own list of sent events is what the tests read.
class DroppedAnalytics final : public platform::AnalyticsEvents {
public:
  void LogEvent(std::string_view, std::chrono::system_clock::time_point) override {}
};

// The application in the AR shell, with two clips of its own on the mixer besides the content's:
// "long.ogg" (200 s of silence) and "broken.ogg" (does not decode). Helpers open the biography card
// for a monument and rewrite catalogue records for a case.
class BrowseFixture : public ShellFixture {
protected:
  static constexpr const char* kLongClip = "long.ogg";
  static constexpr const char* kBrokenClip = "broken.ogg";

  void SetUp() override {
    Launch(sim::DeviceConfig{}, [](engine::World& world) {
      world.Services().analytics = std::make_unique<DroppedAnalytics>();
      world.Services().audio = std::make_unique<platform::audio::SoftMixer>(
          &world.Log(),
          [](const std::filesystem::path& clip,
             std::string& error) -> std::optional<platform::audio::AudioClip> {
            if (clip.filename() == kLongClip)
              return platform::audio::AudioClip{
                  std::vector<float>(200 * platform::AudioMixer::kSampleRate, 0.0f)};
            if (clip.filename() == kBrokenClip) {
              error = "not an Ogg Vorbis stream";
              return std::nullopt;
            }
            return platform::audio::DecodeOggClip(clip, error);
          });
    });
    world->Step();
    App().StartARApplication();
    Frames(2);
  }

  ARContentManager& Ar() { return ARContentManager::instance(); }
  BrowseViewController* Card() { return Views().GetUI_Browse(); }
  AudioPlayer& Player() { return *Card()->audioPlayerController; }
  MonumentData& Record(Monuments monument) { return *WorldCatalogue(*world)->Find(monument); }

  // Rewrites a record from its catalogue file with some fields replaced ({"_playlist": []} ...).
  void RewriteRecord(Monuments monument, const nlohmann::json& fields) {
    const std::string file = "catalogue/" + std::string(ToString(monument)) + ".json";
    std::ifstream in(std::filesystem::path(VELMORA_CONTENT_DIR) / file);
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json record = nlohmann::json::parse(text.str());
    record.update(fields);
    auto read = MonumentRecordReader::Read(record.dump(), file, VELMORA_CONTENT_DIR, world->Log());
    ASSERT_TRUE(read.has_value()) << read.error().message;
    Record(monument) = std::move(read).value();
  }

  // Selects the monument and opens its card as a tap in Learn mode does; the card stands at half.
  BrowseViewController& Open(Monuments monument, int frames = 30) {
    Ar().SetSelectedMonument(monument);
    App().OpenBrowse();
    Frames(frames);
    EXPECT_NE(Card(), nullptr);
    return *Card();
  }

  engine::SceneObject* CardElement(std::string_view name) { return Card()->Object().FindDescendant(name); }
  bool Shown(std::string_view name) {
    engine::SceneObject* element = CardElement(name);
    return element && element->ActiveInHierarchy();
  }
};

} // namespace velmora::testing
