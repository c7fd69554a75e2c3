/*
 * Turns the JSON text of one content file into a typed record, or into a single error that names
 * the file and field. Each public read hands ReadFile a lambda listing its fields; ReadFile parses
 * the text, builds a FieldReader over the result, runs the lambda and then decides between record
 * and error. The FieldReader carries the shared state, namely the first error, so the lambdas need
 * no checks between reads. Wrong structure or types fail the file, whereas a bad file reference is
 * logged and comes back empty.
 */
#include "catalogue/MonumentRecordReader.h"

#include "platform/InputLimits.h"
#include "util/JsonNumbers.h"

#include <algorithm>
#include <limits>
#include <optional>

#include <nlohmann/json.hpp>

#include "platform/Log.h"

namespace velmora {
namespace {

using nlohmann::json;

// Walks one parsed file, keeping the first error; later reads after an error return defaults so the
// caller can finish its sequence of reads and check once.
class FieldReader {
public:
  FieldReader(const std::string& file, const std::filesystem::path& contentRoot, platform::Log& log)
      : file_(file), contentRoot_(contentRoot), log_(log) {}

  bool Failed() const noexcept { return error_.has_value(); }
  // Moves the stored error out without checking that there is one, so Failed() must have returned
  // true first. The reader is not meant to be used afterwards.
  CatalogueError TakeError() { return std::move(*error_); }

  // An error already stored is kept, so the message describes the earliest problem in reading
  // order and not a consequence of it.
  void Fail(const std::string& field, const std::string& problem) {
    if (!error_) {
      error_ = CatalogueError{file_, field, "Content file \"" + file_ + "\": " + problem};
    }
  }

  // Returns a pointer into the parsed document, valid as long as that document lives, or nullptr
  // after any failure, old or new. A key holding JSON null counts as present and is left to the
  // caller's type check.
  const json* Field(const json& object, const std::string& where, std::string_view key) {
    const std::string field = Join(where, key);
    if (Failed()) {
      return nullptr;
    }
    // Looking up a key in a non-object simply finds nothing, so without this check a playlist
    // entry written as 5 would be reported as lacking "ArtistName" when the real problem is that
    // "_playlist[0]" is not an object.
    if (!object.is_object()) {
      Fail(where, where.empty() ? "must be a JSON object" : "field \"" + where + "\" must be an object");
      return nullptr;
    }
    const auto found = object.find(key);
    if (found == object.end()) {
      Fail(field, "missing required field \"" + field + "\"");
      return nullptr;
    }
    return &*found;
  }

  // The empty string stands both for a stored "" and for a failure; Failed() tells the two apart.
  std::string String(const json& object, const std::string& where, std::string_view key) {
    const json* value = Field(object, where, key);
    if (value == nullptr) {
      return {};
    }
    if (!value->is_string()) {
      Fail(Join(where, key), "field \"" + Join(where, key) + "\" must be a string");
      return {};
    }
    return value->get<std::string>();
  }

  // Accepts JSON true and false alone; 0, 1 or the text "true" fail the file.
  bool Bool(const json& object, const std::string& where, std::string_view key) {
    const json* value = Field(object, where, key);
    if (value == nullptr) {
      return false;
    }
    if (!value->is_boolean()) {
      Fail(Join(where, key), "field \"" + Join(where, key) + "\" must be true or false");
      return false;
    }
    return value->get<bool>();
  }

  // The 0 returned on failure looks like a stored 0, so the result means nothing until Failed()
  // has been checked.
  std::int32_t Int32(const json& object, const std::string& where, std::string_view key) {
    const json* value = Field(object, where, key);
    if (value == nullptr) {
      return 0;
    }
    const auto number = util::IntegerIn<std::int32_t>(*value);
    if (!number) {
      Fail(Join(where, key), "field \"" + Join(where, key) + "\" must be a 32-bit integer");
      return 0;
    }
    return *number;
  }

  // A file reference: "" means none. A path that is absolute, leaves the content root or names a
  // missing file is logged and dropped, so the record loads without that picture or clip.
  ContentRef File(const json& object, const std::string& where, std::string_view key) {
    std::string path = String(object, where, key);
    if (path.empty() || Failed()) {
      return {};
    }
    // Has to come before the join below: std::filesystem's / operator drops the left side when the
    // right side is absolute, so such a path would replace the content root.
    if (!IsSafeRelativePath(path)) {
      log_.Error("Content file \"" + file_ + "\": field \"" + Join(where, key) + "\" names \"" + path +
                 "\", which is not a relative path inside the content folder; running without it");
      return {};
    }
    // With the error code overload a file system error gives false and does not throw, so an
    // unreadable path is handled like a missing file.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(contentRoot_ / path, ec)) {
      log_.Error("Content file \"" + file_ + "\": field \"" + Join(where, key) + "\" names missing file \"" +
                 path + "\"; running without it");
      return {};
    }
    return ContentRef::FromPath(path);
  }

  // Reads each element of a list with readEntry, which receives this reader, the element and the
  // element's path for messages. An empty list is valid and gives an empty vector.
  template <typename Entry, typename ReadEntry>
  std::vector<Entry> List(const json& object, const std::string& where, std::string_view key,
                          ReadEntry readEntry) {
    std::vector<Entry> entries;
    const json* value = Field(object, where, key);
    if (value == nullptr) {
      return entries;
    }
    if (!value->is_array()) {
      Fail(Join(where, key), "field \"" + Join(where, key) + "\" must be a list");
      return entries;
    }
    // Stops after the element that failed. That element's half-default entry is still in the
    // vector, which does no harm because ReadFile discards the whole record on an error.
    for (std::size_t i = 0; i < value->size() && !Failed(); ++i) {
      // The index becomes part of the path, so a bad title in the second book is reported as
      // "_bookKnowledge[1].title".
      entries.push_back(readEntry(*this, (*value)[i], Join(where, key) + "[" + std::to_string(i) + "]"));
    }
    return entries;
  }

private:
  // An empty `where` means the top level of the file, where the key stands alone without a leading
  // dot.
  static std::string Join(const std::string& where, std::string_view key) {
    return where.empty() ? std::string(key) : where + "." + std::string(key);
  }

  // Judges the text alone and does not touch the disk. The path must not be empty, since front()
  // is read at once; File returns early for "". Refusing backslashes and colons rules out Windows
  // separators and drive prefixes such as "C:" on every platform.
  static bool IsSafeRelativePath(const std::string& path) {
    if (path.front() == '/' || path.find('\\') != std::string::npos || path.find(':') != std::string::npos) {
      return false;
    }
    // Checks the path piece by piece. For "images/a.png" (12 characters) the pieces are 0 to 6 and
    // 7 to 12, then start becomes 13 and the loop ends. The <= matters for a trailing slash: in
    // "images/" start reaches 7, equal to the size, and the empty last piece is refused.
    std::size_t start = 0;
    while (start <= path.size()) {
      const std::size_t end = std::min(path.find('/', start), path.size());
      const std::string_view part(path.data() + start, end - start);
      if (part.empty() || part == "." || part == "..") {
        return false;
      }
      start = end + 1;
    }
    return true;
  }

  // The file name, content root and log are held by reference and must outlive the reader;
  // ReadFile's reader is a local that ends before its arguments do.
  const std::string& file_;
  const std::filesystem::path& contentRoot_;
  platform::Log& log_;
  std::optional<CatalogueError> error_;
};

// The signature matches what List expects of readEntry, as with the two readers below, so the
// function can be passed by name. `where` is the entry's own path and prefixes every field named
// in a message.
ExtendKnowlegeData ReadKnowledge(FieldReader& reader, const json& entry, const std::string& where) {
  ExtendKnowlegeData data;
  data.title = reader.String(entry, where, "title");
  data.description = reader.String(entry, where, "description");
  data.cover = reader.File(entry, where, "cover");
  data.link = reader.String(entry, where, "link");
  data.qrCode = reader.File(entry, where, "qrCode");
  return data;
}

PlaylistData ReadSong(FieldReader& reader, const json& entry, const std::string& where) {
  PlaylistData song;
  song.ArtistName = reader.String(entry, where, "ArtistName");
  song.SongTitle = reader.String(entry, where, "SongTitle");
  return song;
}

GetInvolvedData ReadGetInvolved(FieldReader& reader, const json& entry, const std::string& where) {
  GetInvolvedData module;
  module.Header = reader.String(entry, where, "Header");
  module.LogoImage = reader.File(entry, where, "LogoImage");
  module.BodyText = reader.String(entry, where, "BodyText");
  module.Link = reader.String(entry, where, "Link");
  return module;
}

// On failure the result is empty and `error` is filled; on success `error` is left alone. ReadFile
// relies on that pairing when it dereferences the error unchecked.
std::optional<json> Parse(std::string_view jsonText, const std::string& file,
                          std::optional<CatalogueError>& error) {
  std::string wrong;
  auto document = platform::ParseJsonInput(jsonText, platform::limits::kCatalogueRecord, wrong);
  if (!document)
    error = CatalogueError{file, "", "Content file \"" + file + "\": not valid JSON: " + wrong};
  return document;
}

// A template reference must exist too; one that does not is dropped like a missing picture.
std::string TemplatePath(FieldReader& reader, const json& object, std::string_view key) {
  // Passes an empty `where`, so it suits top-level keys only, and keeps just the path text of the
  // reference.
  return reader.File(object, "", key).path;
}

// Parses one content file and reads it with `fill(reader, document)`; the first error found wins.
template <class Record, class Fill>
LoadResult<Record> ReadFile(std::string_view jsonText, const std::string& file,
                            const std::filesystem::path& contentRoot, platform::Log& log, Fill fill) {
  std::optional<CatalogueError> parseError;
  // Kept in a local for the whole function because the reader hands out pointers into it.
  const std::optional<json> parsed = Parse(jsonText, file, parseError);
  if (!parsed) {
    return std::move(*parseError);
  }
  FieldReader reader(file, contentRoot, log);
  // The lambda runs to its end even after an error, with the remaining reads returning defaults.
  // The check that follows is therefore what keeps a half-filled record from reaching the caller.
  Record record = fill(reader, *parsed);
  if (reader.Failed()) {
    return reader.TakeError();
  }
  return record;
}

} // namespace

// The order of the reads matters only for errors: with several bad fields, the one read first is
// reported. A new field added here becomes required in every monument file, because absent keys
// fail the read.
LoadResult<MonumentData> MonumentRecordReader::Read(std::string_view jsonText, const std::string& file,
                                                    const std::filesystem::path& contentRoot,
                                                    platform::Log& log) {
  return ReadFile<MonumentData>(jsonText, file, contentRoot, log, [](FieldReader& reader, const json& doc) {
    MonumentData record;
    record._isCorvane = reader.Bool(doc, "", "_isCorvane");
    record._assetLabelReference = reader.String(doc, "", "_assetLabelReference");
    record._id = reader.Int32(doc, "", "_id");
    record._name = reader.String(doc, "", "_name");
    record._date = reader.String(doc, "", "_date");
    record._location = reader.String(doc, "", "_location");
    record._description = reader.String(doc, "", "_description");
    record._image = reader.File(doc, "", "_image");
    record._bioLink = reader.String(doc, "", "_bioLink");
    record._artifactText1 = reader.String(doc, "", "_artifactText1");
    record._artifactSprite1 = reader.File(doc, "", "_artifactSprite1");
    record._artifactQRCode1 = reader.File(doc, "", "_artifactQRCode1");
    record._promptText1 = reader.String(doc, "", "_promptText1");
    record._artifactLink1 = reader.String(doc, "", "_artifactLink1");
    record._artifactText2 = reader.String(doc, "", "_artifactText2");
    record._artifactSprite2 = reader.File(doc, "", "_artifactSprite2");
    record._artifactQRCode2 = reader.File(doc, "", "_artifactQRCode2");
    record._promptText2 = reader.String(doc, "", "_promptText2");
    record._artifactLink2 = reader.String(doc, "", "_artifactLink2");
    record._zoominText = reader.String(doc, "", "_zoominText");
    record._firstName = reader.String(doc, "", "_firstName");
    record._playlist = reader.List<PlaylistData>(doc, "", "_playlist", ReadSong);
    record._spotifyLink = reader.String(doc, "", "_spotifyLink");
    record._bookKnowledge = reader.List<ExtendKnowlegeData>(doc, "", "_bookKnowledge", ReadKnowledge);
    record._podcastKnowledge = reader.List<ExtendKnowlegeData>(doc, "", "_podcastKnowledge", ReadKnowledge);
    record._watchKnowledge = reader.List<ExtendKnowlegeData>(doc, "", "_watchKnowledge", ReadKnowledge);
    record._getInvolvedList = reader.List<GetInvolvedData>(doc, "", "_getInvolvedList", ReadGetInvolved);
    // This key has no leading underscore, unlike the others here; keys are matched exactly, so the
    // spelling must stay as the files have it.
    record.GetInvolvedTagLine = reader.String(doc, "", "GetInvolvedTagLine");
    record._learnAudio = reader.File(doc, "", "_learnAudio");
    record._isLoadingPromptAfterPlaced = reader.Bool(doc, "", "_isLoadingPromptAfterPlaced");
    record._loadingPromptIndex = reader.Int32(doc, "", "_loadingPromptIndex");
    // Stored as plain text, unlike the pictures and the audio clip, which keep their ContentRef.
    record._prefab = TemplatePath(reader, doc, "_prefab");
    return record;
  });
}

// The keys must all be present, but a value may be "" or name a missing file; that entry then has
// no template and the others still load.
LoadResult<AnimationData> MonumentRecordReader::ReadAnimationData(std::string_view jsonText,
                                                                  const std::string& file,
                                                                  const std::filesystem::path& contentRoot,
                                                                  platform::Log& log) {
  return ReadFile<AnimationData>(jsonText, file, contentRoot, log, [](FieldReader& reader, const json& doc) {
    AnimationData data;
    data.Monument22Animation = TemplatePath(reader, doc, "Monument22Animation");
    data.Monument23Animation = TemplatePath(reader, doc, "Monument23Animation");
    data.Monument24Animation = TemplatePath(reader, doc, "Monument24Animation");
    return data;
  });
}

// Follows the same rules as the animation data: a missing key is an error, an unusable path is
// logged and dropped.
LoadResult<MonumentFigures>
MonumentRecordReader::ReadMonumentFigures(std::string_view jsonText, const std::string& file,
                                          const std::filesystem::path& contentRoot, platform::Log& log) {
  return ReadFile<MonumentFigures>(jsonText, file, contentRoot, log,
                                   [](FieldReader& reader, const json& doc) {
                                     MonumentFigures figures;
                                     figures.Monument01 = TemplatePath(reader, doc, "Monument01");
                                     figures.Monument02 = TemplatePath(reader, doc, "Monument02");
                                     figures.Monument03 = TemplatePath(reader, doc, "Monument03");
                                     return figures;
                                   });
}

} // namespace velmora
