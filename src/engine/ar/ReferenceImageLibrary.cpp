#include "engine/ar/ReferenceImageLibrary.h"

#include "platform/InputLimits.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace velmora::engine {

std::vector<ReferenceImage> LoadReferenceImageLibrary(const std::filesystem::path& indexFile,
                                                      std::string& error) {
  using nlohmann::json;
  std::string wrong;
  auto read = platform::ReadJsonInput(indexFile, platform::limits::kMarkerIndex, wrong);
  if (!read) {
    error = indexFile.string() + ": " + wrong;
    return {};
  }
  const json data = std::move(*read);
  const auto markers = data.is_object() ? data.find("markers") : data.end();
  if (!data.is_object() || markers == data.end() || !markers->is_array()) {
    error = indexFile.string() + ": expected an object with a \"markers\" array";
    return {};
  }
  std::vector<ReferenceImage> library;
  for (std::size_t i = 0; i < markers->size(); ++i) {
    const json& entry = (*markers)[i];
    const std::string place = indexFile.string() + ": markers[" + std::to_string(i) + "]";
    const auto name = entry.is_object() ? entry.find("name") : entry.end();
    const auto size = entry.is_object() ? entry.find("size") : entry.end();
    if (name == entry.end() || !name->is_string() || name->get<std::string>().empty()) {
      error = place + ".name: expected a non-empty string";
      return {};
    }
    if (size == entry.end() || !size->is_array() || size->size() != 2 || !(*size)[0].is_number() ||
        !(*size)[1].is_number() || !((*size)[0].get<float>() > 0.0f) || !((*size)[1].get<float>() > 0.0f)) {
      error = place + ".size: expected [width, height] in metres above 0";
      return {};
    }
    library.push_back({name->get<std::string>(), {(*size)[0].get<float>(), (*size)[1].get<float>()}});
  }
  return library;
}

} // namespace velmora::engine
