#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace velmora::sim {

// Replaces a file's content so that a crash leaves either the old or the new content, never a mix:
// write a temporary file beside it, flush it to disk, rename it over the file, flush the folder.
bool WriteFileAtomically(const std::filesystem::path& file, std::string_view content, std::string& error);

} // namespace velmora::sim
