#pragma once

#include "engine/ar/ARTypes.h"

#include <filesystem>
#include <string>
#include <vector>

namespace velmora::engine {

// Reads a marker index (content/markers/index.json: {"markers": [{"name", "size": [w, h], ...}]}, sizes
// in metres) as an image-tracking library. Empty with `error` set when the file is missing or malformed.
std::vector<ReferenceImage> LoadReferenceImageLibrary(const std::filesystem::path& indexFile,
                                                      std::string& error);

} // namespace velmora::engine
