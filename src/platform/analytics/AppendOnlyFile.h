#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace velmora::analytics {

// Appends one line to a file and flushes it to disk before returning. Returns false with a message
// when the file cannot be written.
bool AppendLine(const std::filesystem::path& file, std::string_view line, std::string& error);

} // namespace velmora::analytics
