/*
 * Loads a marker index in two stages. The file as a whole must parse and hold a markers array, or
 * the result is empty with an error; then ReadEntry checks each entry on its own, so a bad one
 * costs only itself.
 */
#include "engine/ar/ReferenceImageLibrary.h"

#include "platform/InputLimits.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <optional>

namespace velmora::engine {
namespace {

using nlohmann::json;

// The entry as a reference image, or nullopt with the reason it cannot be tracked.
std::optional<ReferenceImage> ReadEntry(const json& entry, const std::filesystem::path& folder,
                                        std::string& reason) {
  // For an entry that is not an object all three become end(), so it is rejected by the name check
  // below.
  const auto name = entry.is_object() ? entry.find("name") : entry.end();
  const auto image = entry.is_object() ? entry.find("image") : entry.end();
  const auto size = entry.is_object() ? entry.find("size") : entry.end();
  if (name == entry.end() || !name->is_string() || name->get<std::string>().empty()) {
    reason = "name: expected a non-empty string";
    return std::nullopt;
  }
  if (image == entry.end() || !image->is_string() || image->get<std::string>().empty()) {
    reason = "image: expected the file name of the picture";
    return std::nullopt;
  }
  // With an error code the file check returns false on a file system error instead of throwing,
  // and the entry is reported as missing its picture.
  std::error_code ignored;
  if (!std::filesystem::is_regular_file(folder / image->get<std::string>(), ignored)) {
    reason = "image: " + image->get<std::string>() + " is missing";
    return std::nullopt;
  }
  // The test is made on the float value that is stored: [0.2, 0] fails, and so does [0.2, 1e-50],
  // whose height becomes 0 as a float.
  if (size == entry.end() || !size->is_array() || size->size() != 2 || !(*size)[0].is_number() ||
      !(*size)[1].is_number() || !((*size)[0].get<float>() > 0.0f) || !((*size)[1].get<float>() > 0.0f)) {
    reason = "size: expected [width, height] in metres above 0";
    return std::nullopt;
  }
  return ReferenceImage{name->get<std::string>(), {(*size)[0].get<float>(), (*size)[1].get<float>()}};
}

} // namespace

std::vector<ReferenceImage> LoadReferenceImageLibrary(const std::filesystem::path& indexFile,
                                                      std::string& error, std::vector<std::string>* skipped) {
  std::string wrong;
  auto read = platform::ReadJsonInput(indexFile, platform::limits::kMarkerIndex, wrong);
  if (!read) {
    error = indexFile.string() + ": " + wrong;
    return {};
  }
  // Must outlive the loop below, since markers is an iterator into it.
  const json data = std::move(*read);
  const auto markers = data.is_object() ? data.find("markers") : data.end();
  if (!data.is_object() || markers == data.end() || !markers->is_array()) {
    error = indexFile.string() + ": expected an object with a \"markers\" array";
    return {};
  }
  std::vector<ReferenceImage> library;
  for (std::size_t i = 0; i < markers->size(); ++i) {
    std::string reason;
    // The reason starts with the field name, so a message's middle reads like "markers[1].size:
    // expected [width, height] in metres above 0".
    if (auto image = ReadEntry((*markers)[i], indexFile.parent_path(), reason))
      library.push_back(std::move(*image));
    else if (skipped)
      skipped->push_back(indexFile.string() + ": markers[" + std::to_string(i) + "]." + reason + ", skipped");
  }
  // Also reached for an empty array. When at least one marker loads, error keeps whatever the
  // caller passed in, so success shows in the library not being empty.
  if (library.empty())
    error = indexFile.string() + ": no marker can be tracked";
  return library;
}

} // namespace velmora::engine
