#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace velmora::util {

// Replaces a file's content so that a crash leaves either the old or the new content, never a mix:
// a temporary file beside it is written and flushed to disk, renamed over the file, and the folder is
// flushed. The file is private to the application (mode 0600). Returns false with a message on failure
// (the old file stays).
enum class MissingFolder { Create, Fail };
bool ReplaceFileAtomically(const std::filesystem::path& file, std::string_view content, std::string& error,
                           MissingFolder missingFolder = MissingFolder::Create);

} // namespace velmora::util
