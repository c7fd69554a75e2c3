/*
 * Loads the monument records, the animation data and the figure data from JSON files under the
 * content root, then serves the records by identifier or by name. Load runs each file through
 * LoadFile, which reads the text, passes it to the matching reader and logs a failure once. The
 * first error ends the load, so a caller gets either a complete catalogue or an error. After
 * loading, ApplyFigureTexts can replace the display texts in place.
 */
#include "catalogue/Catalogue.h"

#include <fstream>
#include <optional>
#include <sstream>

#include "catalogue/MonumentRecordReader.h"
#include "platform/Log.h"

namespace velmora {
namespace {

// The whole file as text, or nullopt when it is missing or cannot be read.
std::optional<std::string> ReadText(const std::filesystem::path& path) {
  // The error_code overload keeps a file system error from throwing; such a path counts as
  // missing, and so does a directory.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

CatalogueError MissingFile(const std::string& file) {
  return CatalogueError{file, "", "Content file \"" + file + "\" is missing or unreadable"};
}

// Monument01 becomes "catalogue/Monument01.json". The result is relative to the content root and
// also serves as the file name in error messages.
std::string FileOf(std::string_view name) {
  return std::string(Catalogue::kFolder) + "/" + std::string(name) + ".json";
}

// Reads one file with the given reader; the error, if any, is also logged once here.
template <typename T, typename ReadFn>
LoadResult<T> LoadFile(const std::filesystem::path& contentRoot, const std::string& file, platform::Log& log,
                       ReadFn read) {
  const std::optional<std::string> text = ReadText(contentRoot / file);
  // A missing file and a reader's failure end up in the same result type, so the logging below
  // covers both.
  LoadResult<T> result = text ? read(*text, file, contentRoot, log) : LoadResult<T>(MissingFile(file));
  if (!result) {
    log.Error(result.error().message);
  }
  return result;
}

} // namespace

LoadResult<Catalogue> Catalogue::Load(const std::filesystem::path& contentRoot, platform::Log& log) {
  Catalogue catalogue;
  catalogue.contentRoot_ = contentRoot;
  for (const Monuments monument : CataloguedMonuments()) {
    auto record =
        LoadFile<MonumentData>(contentRoot, FileOf(ToString(monument)), log, MonumentRecordReader::Read);
    if (!record) {
      // Returning here drops the records gathered so far along with the local catalogue.
      return record.error();
    }
    // The result is moved from, so the record must not be read through it afterwards.
    catalogue.records_.emplace(monument, std::move(record).value());
  }
  auto animations = LoadFile<AnimationData>(contentRoot, FileOf("AnimationData"), log,
                                            MonumentRecordReader::ReadAnimationData);
  if (!animations) {
    return animations.error();
  }
  catalogue.animations_ = std::move(animations).value();
  auto figures = LoadFile<MonumentFigures>(contentRoot, FileOf("MonumentFigures"), log,
                                           MonumentRecordReader::ReadMonumentFigures);
  if (!figures) {
    return figures.error();
  }
  catalogue.figures_ = std::move(figures).value();
  log.Info("Monument catalogue loaded: " + std::to_string(catalogue.records_.size()) + " records");
  return catalogue;
}

MonumentData* Catalogue::Find(Monuments monument) noexcept {
  const auto found = records_.find(monument);
  return found == records_.end() ? nullptr : &found->second;
}

const MonumentData* Catalogue::Find(Monuments monument) const noexcept {
  const auto found = records_.find(monument);
  return found == records_.end() ? nullptr : &found->second;
}

MonumentData* Catalogue::FindByName(std::string_view valueName) noexcept {
  // Two steps can fail: the text may not be a monument name, or the monument may have no record.
  // Both give nullptr.
  const auto monument = TryParse<Monuments>(valueName);
  return monument ? Find(*monument) : nullptr;
}

const MonumentData* Catalogue::FindByName(std::string_view valueName) const noexcept {
  const auto monument = TryParse<Monuments>(valueName);
  return monument ? Find(*monument) : nullptr;
}

int Catalogue::ApplyFigureTexts(std::int32_t figureId, const std::string& title, const std::string& date,
                                const std::string& location, const std::string& description) {
  int matched = 0;
  // The map is keyed by monument, not by figure id, so every record is checked. There is no early
  // exit: if two records share the id, both are rewritten and the result is 2. An unknown id
  // changes nothing and returns 0.
  for (auto& [monument, record] : records_) {
    if (record.Id() == figureId) {
      record.SetName(title);
      record.SetDate(date);
      record.SetLocation(location);
      record.SetDescription(description);
      ++matched;
    }
  }
  return matched;
}

} // namespace velmora
