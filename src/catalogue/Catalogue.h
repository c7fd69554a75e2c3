#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "catalogue/AnimationData.h"
#include "catalogue/LoadResult.h"
#include "catalogue/MonumentData.h"
#include "catalogue/MonumentFigures.h"
#include "catalogue/Monuments.h"

namespace velmora::platform {
class Log;
}

namespace velmora {

// The monument catalogue as loaded at start from <content>/catalogue/: one record file per catalogued
// monument (Monument01.json, Monument02.json, Monument04.json ... Monument24.json; there is no record for
// Monument03), AnimationData.json and MonumentFigures.json. Records are reached by identifier or by
// name; their Name, Date, Location and Description are writable for the figure-list update. The
// catalogue owns its records: pointers returned by the finders stay valid for the catalogue's life.
class Catalogue {
public:
  static constexpr std::string_view kFolder = "catalogue";

  // Loads every file; the first missing file, invalid JSON or missing field is returned as the error.
  static LoadResult<Catalogue> Load(const std::filesystem::path& contentRoot, platform::Log& log);

  Catalogue(const Catalogue&) = delete;
  Catalogue& operator=(const Catalogue&) = delete;
  Catalogue(Catalogue&&) noexcept = default;
  Catalogue& operator=(Catalogue&&) noexcept = default;
  ~Catalogue() = default;

  // The record of a monument; nullptr for None, Monument03 and values outside the enumeration.
  MonumentData* Find(Monuments monument) noexcept;
  const MonumentData* Find(Monuments monument) const noexcept;
  // By value name ("Monument07"), parsed exactly; nullptr when the name is no value or has no record.
  MonumentData* FindByName(std::string_view valueName) noexcept;
  const MonumentData* FindByName(std::string_view valueName) const noexcept;

  // All records keyed by identifier (23 entries).
  std::map<Monuments, MonumentData>& Records() noexcept { return records_; }
  const std::map<Monuments, MonumentData>& Records() const noexcept { return records_; }

  // Overwrites the four texts of every record whose Id equals figureId; returns how many matched.
  int ApplyFigureTexts(std::int32_t figureId, const std::string& title, const std::string& date,
                       const std::string& location, const std::string& description);

  const AnimationData& Animations() const noexcept { return animations_; }
  const MonumentFigures& Figures() const noexcept { return figures_; }

  // Where the content-relative paths of the records are resolved.
  const std::filesystem::path& ContentRoot() const noexcept { return contentRoot_; }
  std::filesystem::path Resolve(std::string_view contentRelativePath) const {
    return contentRoot_ / std::filesystem::path(contentRelativePath);
  }

private:
  Catalogue() = default;

  std::filesystem::path contentRoot_;
  std::map<Monuments, MonumentData> records_;
  AnimationData animations_;
  MonumentFigures figures_;
};

} // namespace velmora
