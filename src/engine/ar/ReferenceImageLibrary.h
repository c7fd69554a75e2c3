#pragma once

#include "engine/ar/ARTypes.h"

#include <filesystem>
#include <string>
#include <vector>

namespace velmora::engine {

// Reads a marker index (content/markers/index.json: {"markers": [{"name", "image", "size": [w, h], ...}]},
// sizes in metres, pictures beside the index) as an image-tracking library. Empty with `error` set when
// the file is missing or malformed. An entry without a name, without its picture or with a size that is
// not above zero cannot be tracked: it is left out and described in `skipped`, and the rest is kept.
std::vector<ReferenceImage> LoadReferenceImageLibrary(const std::filesystem::path& indexFile,
                                                      std::string& error,
                                                      std::vector<std::string>* skipped = nullptr);

} // namespace velmora::engine
