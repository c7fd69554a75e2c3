/*
 * Creates the scene's audio sources from JSON files under the content directory and hands them,
 * with the effect clip paths, to AudioManager. music.json supplies the base track, the splash loop
 * and the positional sources; SFXAudio.json supplies the effects. Positional sources are not
 * passed over directly: the manager collects them by tag in its own creation step, so the scene
 * has to be built before that. A file that can't be read is logged and its part left out.
 */
#include "audio/AudioScene.h"

#include "audio/AudioManager.h"
#include "engine/World.h"
#include "engine/audio/AudioSource.h"
#include "platform/Log.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace velmora {

namespace {

using platform::AudioGroup;

// With its last argument false, parse returns a discarded value on bad input instead of throwing.
// A root that is not an object is refused as well, because the callers look up keys in it.
std::optional<nlohmann::json> ReadJson(const std::filesystem::path& file, platform::Log& log) {
  std::ifstream in(file);
  nlohmann::json document = nlohmann::json::parse(in, nullptr, false);
  if (!in || document.is_discarded() || !document.is_object()) {
    log.Error("Cannot read " + file.filename().string() + "; its sounds are left out");
    return std::nullopt;
  }
  return document;
}

engine::AudioSource& SourceObject(engine::World& world, const char* name, AudioGroup group,
                                  const std::filesystem::path& clip, const char* tag = nullptr) {
  engine::SceneObject& object = world.CreateObject(name);
  if (tag)
    object.SetTag(tag);
  auto component = std::make_unique<engine::AudioSource>();
  // The reference is taken before the pointer is moved into the world, since the local pointer is
  // empty afterwards.
  engine::AudioSource& source = *component;
  world.AttachQuietly(object, std::move(component));
  world.AnnounceCreation(object);
  source.SetGroup(group);
  source.SetClip(clip);
  return source;
}

// A missing key or a value that is not a string gives an empty path, so one bad entry does not
// stop the rest from loading.
std::filesystem::path ClipOf(const nlohmann::json& document, const char* key,
                             const std::filesystem::path& dir) {
  const auto found = document.find(key);
  return found != document.end() && found->is_string() ? dir / found->get<std::string>()
                                                       : std::filesystem::path();
}

} // namespace

void BuildAudioScene(engine::World& world, const std::filesystem::path& contentDir, AudioManager& manager) {
  const std::filesystem::path audioDir = contentDir / "audio";
  if (auto music = ReadJson(audioDir / "music.json", world.Log())) {
    manager.musicSource =
        &SourceObject(world, "BaseTrack", AudioGroup::Music, ClipOf(*music, "baseTrack", contentDir));
    manager.splashScreenLoop = ClipOf(*music, "splashLoop", contentDir);
    int index = 0;
    // Object names are numbered from SpatialMusic1, while the tag defaults to plain
    // "SpatialMusic", the one AudioManager::OnCreated searches for. An entry with another tag
    // still gets its source but stays out of the monument pool.
    for (const auto& entry : music->value("spatialSources", nlohmann::json::array())) {
      const std::string name = "SpatialMusic" + std::to_string(++index);
      SourceObject(world, name.c_str(), AudioGroup::Spatial, ClipOf(entry, "clip", contentDir),
                   entry.value("tag", "SpatialMusic").c_str());
    }
  }
  // Created outside both file checks, so the manager has an effect source even if neither file
  // loads. It gets no clip of its own because PlaySFX passes one with each shot.
  manager.sfxSource = &SourceObject(world, "SFXSource", AudioGroup::Effects, {});
  if (auto sfx = ReadJson(audioDir / "SFXAudio.json", world.Log())) {
    SFXAudio& clips = manager.SFX;
    // Every listed field is assigned, so a key absent from the file leaves its effect with an
    // empty path.
    for (auto [key, field] : {std::pair{"_swipeRight", &clips._swipeRight},
                              {"_swipeLeft", &clips._swipeLeft},
                              {"_swipeDown", &clips._swipeDown},
                              {"_swipeFail", &clips._swipeFail},
                              {"_start", &clips._start},
                              {"_skip", &clips._skip},
                              {"_toggleSound", &clips._toggleSound},
                              {"_openSettings", &clips._openSettings},
                              {"_screenshot", &clips._screenshot},
                              {"_placeModel", &clips._placeModel},
                              {"_openQuickAdd", &clips._openQuickAdd},
                              {"_clearARSpace", &clips._clearARSpace},
                              {"_basicButton", &clips._basicButton},
                              {"_chooseMonumentQuickAdd", &clips._chooseMonumentQuickAdd},
                              {"_selectMonument", &clips._selectMonument},
                              {"_deselectMonument", &clips._deselectMonument},
                              {"_deleteMonument", &clips._deleteMonument}})
      *field = ClipOf(*sfx, key, contentDir);
  }
}

// The path is passed on as written in the file and is not joined to contentDir, unlike the clips
// above. An unreadable file, or a missing, non-string or empty entry, gives a default ClipRef.
ClipRef ReadPlaceholderNarration(engine::World& world, const std::filesystem::path& contentDir) {
  const auto music = ReadJson(contentDir / "audio" / "music.json", world.Log());
  if (!music)
    return {};
  const auto found = music->find("placeholderNarration");
  if (found == music->end() || !found->is_string() || found->get<std::string>().empty())
    return {};
  return ClipRef::FromPath(found->get<std::string>());
}

} // namespace velmora
