#include "SnapshotSections.h"

#include "audio/AudioManager.h"
#include "engine/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace velmora::runner::sections {

namespace {

// Volumes are shown as the mixer hears them, in dB; silence is -80 dB, the mixer's floor.
double Decibels(float volume) {
  const double db = volume > 0.0f ? 20.0 * std::log10(volume) : -80.0;
  return std::round(std::max(db, -80.0) * 100.0) / 100.0;
}

nlohmann::json Source(const AudioManager& manager, const engine::AudioSource& source) {
  const Monuments monument = manager.MonumentOf(source);
  return {{"name", source.Object().Name()},
          {"clip", source.Clip().filename().string()},
          {"group", platform::ToString(source.Group())},
          {"volume", Decibels(source.Volume())},
          {"playing", source.IsPlaying()},
          {"monument", monument == Monuments::None ? nlohmann::json() : nlohmann::json(ToString(monument))}};
}

} // namespace

// The "audio" section: the base track, the effect source and the pool (in its shuffled order), and the
// exposed mixer parameters.
nlohmann::json Audio(engine::World& /*world*/) {
  const AudioManager* manager = AudioManager::FindInstance();
  nlohmann::json section = {{"sources", nlohmann::json::array()}, {"mixer", nlohmann::json::object()}};
  if (!manager)
    return section;
  std::vector<const engine::AudioSource*> sources{manager->musicSource.Get(), manager->sfxSource.Get()};
  for (const auto& ref : manager->spatialSources)
    sources.push_back(ref.Get());
  for (const engine::AudioSource* source : sources)
    if (source)
      section["sources"].push_back(Source(*manager, *source));
  for (const char* name : {"LowpassCutoff", "SpatialAudioVolume", "BaseTrackVolume"})
    section["mixer"][name] = std::round(manager->GetMixerParameter(name) * 100.0) / 100.0;
  section["globalAudioOn"] = manager->IsGlobalAudioOn();
  return section;
}

} // namespace velmora::runner::sections
