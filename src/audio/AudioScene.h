#pragma once

#include <filesystem>

namespace velmora::engine {
class World;
}

namespace velmora {

class AudioManager;

// Builds the authored audio objects of the main scene from content/audio: the base track, the sound
// effect source and the pool sources tagged "SpatialMusic", and hands the manager its references and
// effect clips. Runs before the manager's creation step, which collects the pool. A missing or bad
// file is logged and leaves that part out.
void BuildAudioScene(engine::World& world, const std::filesystem::path& contentDir, AudioManager& manager);

} // namespace velmora
