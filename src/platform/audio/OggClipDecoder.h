#pragma once

#include "platform/audio/AudioClip.h"

#include <filesystem>
#include <optional>
#include <string>

namespace velmora::platform::audio {

// Decodes an Ogg Vorbis file (libvorbisfile), mixed down to mono and resampled to the mixer's rate.
// Returns nullopt with a reason when the file is missing or does not decode.
std::optional<AudioClip> DecodeOggClip(const std::filesystem::path& file, std::string& error);

} // namespace velmora::platform::audio
