#pragma once

#include "catalogue/ContentRef.h"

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

// The placeholder narration clip of content/audio/music.json ("placeholderNarration", content-relative):
// a monument whose narration is this clip has none. Empty when the file names none.
ClipRef ReadPlaceholderNarration(engine::World& world, const std::filesystem::path& contentDir);

} // namespace velmora
