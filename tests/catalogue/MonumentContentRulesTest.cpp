/*
 * Checks the rules that choose a monument's template and narration clip, and how a content path
 * turns into a clip name. The rules are plain functions that take the record, the downloads by
 * monument, a placeholder clip and a log, so the tests call them directly on records of the real
 * catalogue. Each choice is checked together with the log lines it writes.
 */
#include <gtest/gtest.h>

#include "catalogue/Catalogue.h"
#include "catalogue/MonumentContentRules.h"
#include "support/RecordingLog.h"

namespace velmora {
namespace {

using platform::LogLevel;
using testing::RecordingLog;

class ContentRules : public ::testing::Test {
protected:
  void SetUp() override {
    auto loaded = Catalogue::Load(VELMORA_CONTENT_DIR, log_);
    // Stops before value() is taken from a failed load, and puts the load error in the test
    // output.
    ASSERT_TRUE(loaded.has_value()) << loaded.error().message;
    catalogue_ = std::make_unique<Catalogue>(std::move(loaded).value());
    // Loading may write to the same log, and the tests below count its lines exactly.
    log_.Clear();
  }
  // Dereferences without a check, so the monument asked for must be in the catalogue.
  const MonumentData& Record(Monuments monument) { return *catalogue_->Find(monument); }

  RecordingLog log_;
  std::unique_ptr<Catalogue> catalogue_;
  const ClipRef placeholder_ = ClipRef::FromPath("audio/NoNarration.ogg");
};

TEST_F(ContentRules, TemplateIsTheBuiltInOneThenTheDownloadedOneThenNone) {
  // Monument01 also has a built-in template, so its entry here is the one that must lose.
  // Monument07 has none, so its entry must win.
  const std::map<Monuments, std::string> downloaded = {
      {Monuments::Monument01, "cache/monument01/Other.json"},
      {Monuments::Monument07, "cache/monument07/Monument07.json"}};
  // A built-in template wins over anything downloaded.
  EXPECT_EQ(TemplateOf(Monuments::Monument01, Record(Monuments::Monument01), downloaded),
            "monuments/Monument01/Monument01.template.json");
  EXPECT_EQ(TemplateOf(Monuments::Monument07, Record(Monuments::Monument07), downloaded),
            "cache/monument07/Monument07.json");
  // No built-in template and nothing downloaded: nothing to spawn.
  EXPECT_EQ(TemplateOf(Monuments::Monument08, Record(Monuments::Monument08), downloaded), std::nullopt);
  EXPECT_EQ(TemplateOf(Monuments::Monument08, Record(Monuments::Monument08), {}), std::nullopt);
}

TEST_F(ContentRules, DownloadedNarrationIsPlayed) {
  const ClipRef clip = ClipRef::FromPath("cache/monument07/Monument07_Narration.ogg");
  const NarrationChoice choice = NarrationClipOf(Monuments::Monument07, Record(Monuments::Monument07),
                                                 {{Monuments::Monument07, clip}}, placeholder_, log_);
  EXPECT_EQ(choice.clip, clip);
  EXPECT_TRUE(choice.showPlayer);
  // A line is logged only when the choice departs from the normal path, and a downloaded narration
  // is that path.
  EXPECT_TRUE(log_.Lines().empty());
}

TEST_F(ContentRules, DownloadedPlaceholderMeansNoNarration) {
  // Matched by clip name, wherever the download put the file.
  const ClipRef downloaded = ClipRef::FromPath("cache/monument12/NoNarration.ogg");
  // The folder differs from the placeholder's "audio", but both paths give the name "NoNarration",
  // and that is enough for a match.
  const NarrationChoice choice = NarrationClipOf(Monuments::Monument12, Record(Monuments::Monument12),
                                                 {{Monuments::Monument12, downloaded}}, placeholder_, log_);
  EXPECT_FALSE(choice.showPlayer);
  EXPECT_TRUE(log_.Has(LogLevel::Info, "Turn off audio ui"));
}

TEST_F(ContentRules, WithoutDownloadTheRecordsOwnClipIsUsedAndLogged) {
  const NarrationChoice choice =
      NarrationClipOf(Monuments::Monument01, Record(Monuments::Monument01), {}, placeholder_, log_);
  // With no download for the monument, the clip authored in its record takes over and the player
  // stays visible.
  EXPECT_EQ(choice.clip, Record(Monuments::Monument01).LearnAudio());
  EXPECT_TRUE(choice.showPlayer);
  ASSERT_EQ(log_.Count(), 1u);
  // The message carries the record's display name, not the enumeration name "Monument01".
  EXPECT_EQ(log_.Lines()[0].text, "Learn audio not available in asset bundle for: Amara Lindqvist-Oduya");
}

TEST_F(ContentRules, WithNoClipAtAllThePlaceholderIsGivenToThePlayer) {
  // Holds a clip for another monument, which must not be borrowed for Monument08.
  const std::map<Monuments, ClipRef> otherDownloads = {
      {Monuments::Monument07, ClipRef::FromPath("cache/monument07/Monument07_Narration.ogg")}};
  const NarrationChoice choice = NarrationClipOf(Monuments::Monument08, Record(Monuments::Monument08),
                                                 otherDownloads, placeholder_, log_);
  EXPECT_EQ(choice.clip, placeholder_);
  // Unlike a downloaded placeholder, which hides the player, this fallback leaves it shown and
  // logs nothing.
  EXPECT_TRUE(choice.showPlayer);
  EXPECT_TRUE(log_.Lines().empty());
}

TEST(ContentRef, NameIsTheFileNameWithoutExtension) {
  // Only the last dot of the file name counts: "a.b/clip.tar.ogg" gives "clip.tar", and the dot in
  // the folder is ignored. A leading dot starts no extension, so ".hidden" stays whole.
  const struct {
    const char* path;
    const char* name;
  } cases[] = {{"bundles/monument07/Monument07_Narration.ogg", "Monument07_Narration"},
               {"NoNarration.ogg", "NoNarration"},
               {"a.b/clip.tar.ogg", "clip.tar"},
               {"audio/noextension", "noextension"},
               {"audio/.hidden", ".hidden"},
               {"", ""}};
  for (const auto& c : cases) {
    EXPECT_EQ(ContentRef::FromPath(c.path).name, c.name) << c.path;
    // The path is kept exactly as given; only the name is derived from it.
    EXPECT_EQ(ContentRef::FromPath(c.path).path, c.path);
  }
  EXPECT_TRUE(ContentRef::FromPath("").Empty());
}

} // namespace
} // namespace velmora
