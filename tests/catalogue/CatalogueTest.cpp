/*
 * Tests loading the monument catalogue from a content folder, with good and with damaged files.
 * One group loads the authored content once and only reads it, checking lookups, field values and
 * that referenced files exist. The other tests load a catalogue of their own, because they
 * overwrite texts or break files in a temporary copy. Together they fix two levels of failure: a
 * malformed or missing catalogue file fails the whole load with one error, while a missing picture
 * is logged and leaves that reference empty.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include <nlohmann/json.hpp>

#include "TempContentDir.h"
#include "catalogue/Catalogue.h"
#include "support/RecordingLog.h"

namespace velmora {
namespace {

using platform::LogLevel;
using testing::RecordingLog;
using testing::TempContentDir;

const std::filesystem::path kContent = VELMORA_CONTENT_DIR;

// Loading reads every record file, so the suite does it once and its tests share the result. They
// must not change it, or the outcome would depend on the order in which they run.
class AuthoredCatalogue : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    auto loaded = Catalogue::Load(kContent, log_);
    ASSERT_TRUE(loaded.has_value()) << loaded.error().message;
    catalogue_ = new Catalogue(std::move(loaded).value());
  }
  static void TearDownTestSuite() {
    delete catalogue_;
    catalogue_ = nullptr;
  }
  static const MonumentData& Record(Monuments monument) {
    const MonumentData* record = catalogue_->Find(monument);
    EXPECT_NE(record, nullptr) << ToString(monument);
    return *record;
  }

  // Filled while the suite is set up and kept afterwards, so that a test can still count the
  // errors the shared load logged.
  static inline RecordingLog log_;
  // Owned by the suite: created once the load has succeeded and deleted in TearDownTestSuite. It
  // is a pointer because there is no catalogue to hold before that.
  static inline Catalogue* catalogue_ = nullptr;
};

TEST_F(AuthoredCatalogue, HasTheTwentyThreeRecordsAndNoneForMonument03) {
  EXPECT_EQ(catalogue_->Records().size(), 23u);
  for (const Monuments monument : CataloguedMonuments()) {
    EXPECT_NE(catalogue_->Find(monument), nullptr) << ToString(monument);
  }
  EXPECT_EQ(catalogue_->Find(Monuments::Monument03), nullptr);
  EXPECT_EQ(catalogue_->Find(Monuments::None), nullptr);
  // A number outside the named monuments gets the same null answer as a monument without a record.
  EXPECT_EQ(catalogue_->Find(static_cast<Monuments>(99)), nullptr);
  // Comparing pointers shows that both lookups reach the same stored record, not merely equal
  // ones. Names must match exactly, including case, as the lower-case lookup below shows.
  EXPECT_EQ(catalogue_->FindByName("Monument07"), catalogue_->Find(Monuments::Monument07));
  EXPECT_EQ(catalogue_->FindByName("Monument03"), nullptr);
  EXPECT_EQ(catalogue_->FindByName("monument07"), nullptr);
  EXPECT_EQ(log_.Count(LogLevel::Error), 0) << "the authored content references only existing files";
}

TEST_F(AuthoredCatalogue, EveryRecordHasItsLabelAnIdAndExistingFiles) {
  std::set<std::int32_t> ids;
  for (const auto& [monument, record] : catalogue_->Records()) {
    SCOPED_TRACE(std::string(ToString(monument)));
    EXPECT_EQ(record._assetLabelReference, ContentLabelOf(monument));
    // The insertion reports false when the id is already in the set, so a second record with the
    // same id fails here under its own trace.
    EXPECT_TRUE(ids.insert(record.Id()).second) << "figure-list ids are unique";
    EXPECT_FALSE(record.Name().empty());
    // An empty reference has no file to look for, so the test stops before resolving its path.
    ASSERT_FALSE(record.Image().Empty());
    EXPECT_TRUE(std::filesystem::is_regular_file(catalogue_->Resolve(record.Image().path)));
    EXPECT_EQ(record.Image().name, ToString(monument));
    const bool builtIn = monument == Monuments::Monument01 || monument == Monuments::Monument02;
    // Only the two built-in monuments name a template in their record. The others get theirs from
    // a downloaded bundle, so a template path there is as wrong as a missing one here.
    EXPECT_EQ(record.Prefab().empty(), !builtIn);
    if (builtIn) {
      EXPECT_TRUE(std::filesystem::is_regular_file(catalogue_->Resolve(record.Prefab())));
      EXPECT_FALSE(record.LearnAudio().Empty());
    }
    // An artifact's QR code and link buttons appear exactly when it has a link.
    EXPECT_EQ(record.ArtifactQRCode1().Empty(), record.ArtifactLink1().empty());
    EXPECT_EQ(record.ArtifactQRCode2().Empty(), record.ArtifactLink2().empty());
  }
}

TEST_F(AuthoredCatalogue, FieldsAreAsAuthored) {
  const MonumentData& m07 = Record(Monuments::Monument07);
  EXPECT_EQ(m07.Name(), "Casimir Oyelaran");
  EXPECT_EQ(m07.FirstName(), "Casimir");
  EXPECT_EQ(m07.Id(), 107);
  EXPECT_TRUE(m07._isLoadingPromptAfterPlaced);
  EXPECT_EQ(m07._loadingPromptIndex, 1);
  EXPECT_FALSE(m07.ArtifactText1().empty());
  EXPECT_FALSE(m07.ArtifactText2().empty());
  // A file reference carries both a path relative to the content folder and a name, which is the
  // file name without folder or extension.
  EXPECT_EQ(m07.ArtifactSprite1().path, "images/artifacts/Monument07_Artifact1.png");
  EXPECT_EQ(m07.ArtifactQRCode2().name, "Monument07_Artifact2_QR");
  EXPECT_EQ(m07.Playlist().size(), 3u);
  EXPECT_EQ(m07.Playlist().front().ArtistName, "The Marrow Trio");
  EXPECT_EQ(m07.Playlist().front().SongTitle, "Honey and Smoke");
  ASSERT_EQ(m07.BookKnowledge().size(), 2u);
  // The QR code of a book is optional: the first entry loads with an empty reference and the
  // second with a real one.
  EXPECT_TRUE(m07.BookKnowledge()[0].qrCode.Empty());
  EXPECT_FALSE(m07.BookKnowledge()[1].qrCode.Empty());
  ASSERT_EQ(m07.GetInvolved().size(), 2u);
  EXPECT_EQ(m07.GetInvolved()[0].Header, "Volunteer with the Coastal Archive");
  EXPECT_FALSE(m07.GetInvolved()[0].LogoImage.Empty());
  EXPECT_EQ(m07.GetInvolvedTagLine, "Carry Casimir's work forward");

  // Biography only: not a tie-in, no artifacts, no zoom-in card, empty lists.
  const MonumentData& m15 = Record(Monuments::Monument15);
  EXPECT_FALSE(m15.IsCorvane());
  EXPECT_TRUE(m15.ArtifactText1().empty() && m15.ArtifactText2().empty() && m15.ZoominText().empty());
  EXPECT_TRUE(m15.Playlist().empty() && m15.BookKnowledge().empty() && m15.PodcastKnowledge().empty() &&
              m15.WatchKnowledge().empty() && m15.GetInvolved().empty());

  // A tie-in record with an empty playlist.
  const MonumentData& m16 = Record(Monuments::Monument16);
  EXPECT_TRUE(m16.IsCorvane());
  EXPECT_TRUE(m16.Playlist().empty());

  EXPECT_NE(Record(Monuments::Monument09).BioLink().find("vevevivorurodu"), std::string::npos);
  EXPECT_TRUE(Record(Monuments::Monument14).BioLink().empty());
  EXPECT_EQ(Record(Monuments::Monument01).LearnAudio().name, "Monument01_Narration");
  EXPECT_FALSE(Record(Monuments::Monument05).LearnAudio().Empty());
  EXPECT_TRUE(Record(Monuments::Monument12).LearnAudio().Empty());
  EXPECT_FALSE(Record(Monuments::Monument10)._isLoadingPromptAfterPlaced);
}

TEST_F(AuthoredCatalogue, WallAnimationTemplatesExist) {
  for (const VerticalWallAnimation animation :
       {VerticalWallAnimation::Monument22Canvas, VerticalWallAnimation::Monument23Canvas,
        VerticalWallAnimation::Monument24Canvas}) {
    const std::string& path = catalogue_->Animations().TemplateFor(animation);
    // Checked before the path is resolved, so an animation without a template is reported by its
    // name.
    ASSERT_FALSE(path.empty()) << ToString(animation);
    EXPECT_TRUE(std::filesystem::is_regular_file(catalogue_->Resolve(path))) << path;
  }
  EXPECT_TRUE(catalogue_->Animations().TemplateFor(VerticalWallAnimation::None).empty());
  EXPECT_FALSE(catalogue_->Figures().Monument01.empty());
  EXPECT_TRUE(catalogue_->Figures().Monument03.empty());
}

TEST(CatalogueFigureTexts, OverwriteTheFourTextsOfMatchingRecordsOnly) {
  RecordingLog log;
  auto catalogue = Catalogue::Load(kContent, log);
  ASSERT_TRUE(catalogue.has_value()) << catalogue.error().message;
  // Held as a copy, so the later comparison is against the name from before the update and not
  // against the record itself.
  const std::string otherName = catalogue->Find(Monuments::Monument08)->Name();
  // Records are matched by id, and the result is the number changed: 107 belongs to Monument07
  // alone and gives 1, while the unknown 9999 below gives 0.
  EXPECT_EQ(catalogue->ApplyFigureTexts(107, "New Title", "1900", "Elsewhere", "New text."), 1);
  const MonumentData& m07 = *catalogue->Find(Monuments::Monument07);
  EXPECT_EQ(m07.Name(), "New Title");
  EXPECT_EQ(m07.Date(), "1900");
  EXPECT_EQ(m07.Location(), "Elsewhere");
  EXPECT_EQ(m07.Description(), "New text.");
  // The first name is not one of the four texts, so it keeps its authored value even though the
  // full name has changed.
  EXPECT_EQ(m07.FirstName(), "Casimir");
  EXPECT_EQ(catalogue->Find(Monuments::Monument08)->Name(), otherName);
  EXPECT_EQ(catalogue->ApplyFigureTexts(9999, "x", "x", "x", "x"), 0);
}

// --- broken content ---------------------------------------------------------------------------------

nlohmann::json ReadJson(const TempContentDir& dir, const std::string& file) {
  // Malformed JSON throws here, which fails the calling test before it can go on with a half-read
  // record.
  return nlohmann::json::parse(dir.Read(file));
}

// One way of damaging a single content file, with the error the load must then report.
struct BrokenCase {
  const char* what;
  const char* file; // content-relative file the case breaks
  // A plain function pointer is enough because the lambdas in the table capture nothing; the
  // folder and file arrive as arguments.
  void (*breakIt)(const TempContentDir&, const std::string&);
  const char* expectedField; // "" when the whole file is at fault
  const char* expectedText;
};

// Each case leaves the other files intact, so the reported error can only stem from the one it
// touched. Nested fields are named by a zero-based path: erasing the title of the second playlist
// entry gives "_playlist[1].SongTitle". Where several fields are absent, as in the last case, the
// error names the first, Monument23Animation.
const BrokenCase kBrokenCases[] = {
    {"missing record file", "catalogue/Monument12.json",
     [](const TempContentDir& d, const std::string& f) { std::filesystem::remove(d.Root() / f); }, "",
     "is missing"},
    {"record that is not JSON", "catalogue/Monument05.json",
     [](const TempContentDir& d, const std::string& f) { d.Write(f, "{ \"_name\": \"unterminated"); }, "",
     "not valid JSON"},
    {"record missing a field", "catalogue/Monument05.json",
     [](const TempContentDir& d, const std::string& f) {
       auto j = ReadJson(d, f);
       j.erase("_name");
       d.Write(f, j.dump());
     },
     "_name", "missing required field \"_name\""},
    {"record with a field of the wrong type", "catalogue/Monument21.json",
     [](const TempContentDir& d, const std::string& f) {
       auto j = ReadJson(d, f);
       j["_id"] = "one hundred";
       d.Write(f, j.dump());
     },
     "_id", "\"_id\" must be a 32-bit integer"},
    {"list entry missing a field", "catalogue/Monument07.json",
     [](const TempContentDir& d, const std::string& f) {
       auto j = ReadJson(d, f);
       j["_playlist"][1].erase("SongTitle");
       d.Write(f, j.dump());
     },
     "_playlist[1].SongTitle", "missing required field \"_playlist[1].SongTitle\""},
    {"record that is a list", "catalogue/Monument24.json",
     [](const TempContentDir& d, const std::string& f) { d.Write(f, "[1, 2]"); }, "",
     "must be a JSON object"},
    {"missing animation data", "catalogue/AnimationData.json",
     [](const TempContentDir& d, const std::string& f) { std::filesystem::remove(d.Root() / f); }, "",
     "is missing"},
    {"animation data missing a template", "catalogue/AnimationData.json",
     [](const TempContentDir& d, const std::string& f) { d.Write(f, R"({"Monument22Animation": ""})"); },
     "Monument23Animation", "missing required field \"Monument23Animation\""},
};

TEST(CatalogueErrors, BrokenFileGivesOneClearErrorNamingFileAndField) {
  for (const BrokenCase& broken : kBrokenCases) {
    SCOPED_TRACE(broken.what);
    // A fresh copy for each case keeps the damage of earlier ones out of this load.
    TempContentDir dir;
    broken.breakIt(dir, broken.file);
    RecordingLog log;
    const auto result = Catalogue::Load(dir.Root(), log);
    // The error may be read only when there is no value, so a load that wrongly succeeds has to
    // end the test here.
    ASSERT_FALSE(result.has_value());
    EXPECT_EQ(result.error().file, broken.file);
    EXPECT_EQ(result.error().field, broken.expectedField);
    EXPECT_NE(result.error().message.find(broken.file), std::string::npos) << result.error().message;
    EXPECT_NE(result.error().message.find(broken.expectedText), std::string::npos) << result.error().message;
    // The log must carry the same message the caller receives, so both tell of the same fault.
    EXPECT_TRUE(log.Has(LogLevel::Error, result.error().message));
  }
}

TEST(CatalogueErrors, MissingOrEscapingPictureIsLoggedAndTheRecordLoadsWithoutIt) {
  TempContentDir dir; // the copy has the records but none of the pictures or clips
  auto record = ReadJson(dir, "catalogue/Monument07.json");
  record["_artifactSprite1"] = "../outside.png";
  dir.Write("catalogue/Monument07.json", record.dump());
  // Three bytes that are no real image are enough, because loading checks that the file exists and
  // does not decode it.
  dir.Write("images/portraits/Monument08.png", "png");
  RecordingLog log;
  const auto catalogue = Catalogue::Load(dir.Root(), log);
  ASSERT_TRUE(catalogue.has_value()) << catalogue.error().message;
  // Unlike a missing field, a missing picture costs no record: all 23 are still there.
  EXPECT_EQ(catalogue->Records().size(), 23u);

  const MonumentData& m07 = *catalogue->Find(Monuments::Monument07);
  EXPECT_TRUE(m07.Image().Empty());
  EXPECT_TRUE(m07.ArtifactSprite1().Empty());
  EXPECT_EQ(m07.Name(), "Casimir Oyelaran");
  EXPECT_TRUE(log.Has(LogLevel::Error, "\"catalogue/Monument07.json\": field \"_image\" names missing file "
                                       "\"images/portraits/Monument07.png\"; running without it"));
  EXPECT_TRUE(log.Has(LogLevel::Error, "field \"_artifactSprite1\" names \"../outside.png\", which is not a "
                                       "relative path inside the content folder"));
  EXPECT_TRUE(log.Has(LogLevel::Error, "field \"_bookKnowledge[0].cover\""));
  EXPECT_TRUE(log.Has(LogLevel::Error, "field \"_prefab\"")) << "built-in templates are checked too";
  // The one picture that does exist is kept.
  EXPECT_EQ(catalogue->Find(Monuments::Monument08)->Image().path, "images/portraits/Monument08.png");
}

} // namespace
} // namespace velmora
