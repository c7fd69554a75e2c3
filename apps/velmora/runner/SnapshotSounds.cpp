#include "SnapshotSections.h"

#include "audio/AudioManager.h"

namespace velmora::runner::sections {

// The "sounds" section of the snapshot: the sound-effect operations played, in order.
nlohmann::json Sounds(engine::World& /*world*/) {
  const AudioManager* audio = AudioManager::FindInstance();
  return audio ? nlohmann::json(audio->PlayedSFX()) : nlohmann::json::array();
}

} // namespace velmora::runner::sections
