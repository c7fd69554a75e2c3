#pragma once

#include "catalogue/LocalJson.h"

#include <filesystem>
#include <string>

namespace velmora {

// figures.dat: one LocalJson behind a header, so that a damaged or foreign file is told apart from a
// stored response. Layout (integers little-endian): the 8 bytes "VMFIGDAT", a 32-bit format version
// (1), the 64-bit length of the text, the CRC-32 of the text, then the text.
// Writes replace the whole file atomically: a crash leaves the old file or the new one.
namespace figure_cache {

enum class ReadStatus { Ok, Missing, Corrupted };

struct ReadResult {
  ReadStatus status = ReadStatus::Missing;
  LocalJson value;
  std::string error; // why the file is corrupted or unreadable
};

ReadResult Read(const std::filesystem::path& file);
bool Write(const std::filesystem::path& file, const LocalJson& value, std::string& error);

// The encoded bytes of a value (what Write stores).
std::string Encode(const LocalJson& value);

} // namespace figure_cache
} // namespace velmora
