#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "catalogue/AnimationData.h"
#include "catalogue/LoadResult.h"
#include "catalogue/MonumentData.h"
#include "catalogue/MonumentFigures.h"

namespace velmora::platform {
class Log;
}

namespace velmora {

// Turns the JSON text of a catalogue file into its record. Every field of a record is required (an
// absent text is written as ""); a missing field or one of the wrong type is an error naming the file
// and the field. An image or clip that names a file missing under the content root (or a path that
// leaves it) is logged as an error and the record keeps going without it.
class MonumentRecordReader {
public:
  // file: the content-relative name used in messages, e.g. "catalogue/Monument07.json".
  static LoadResult<MonumentData> Read(std::string_view jsonText, const std::string& file,
                                       const std::filesystem::path& contentRoot, platform::Log& log);
  static LoadResult<AnimationData> ReadAnimationData(std::string_view jsonText, const std::string& file,
                                                     const std::filesystem::path& contentRoot,
                                                     platform::Log& log);
  static LoadResult<MonumentFigures> ReadMonumentFigures(std::string_view jsonText, const std::string& file,
                                                         const std::filesystem::path& contentRoot,
                                                         platform::Log& log);
};

} // namespace velmora
