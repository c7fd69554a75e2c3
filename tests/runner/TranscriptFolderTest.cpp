/*
 * Checks that a scenario name yields a folder directly under velmora-run or an error, and that
 * preparing an output folder clears an earlier transcript, refuses a folder with foreign files,
 * and creates a missing one.
 */
#include "runner/ScenarioRunner.h"
#include "runner/Transcript.h"

#include "support/TempFolder.h"

#include <gmock/gmock.h>

#include <fstream>

namespace velmora::runner {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

void Touch(const fs::path& file) {
  fs::create_directories(file.parent_path());
  std::ofstream(file) << "x";
}

TEST(TranscriptFolderTest, ScenarioNamesStayInsideTheRunsFolder) {
  std::string error;
  EXPECT_EQ(DefaultTranscriptFolder("live-event_2.v1", error), fs::path("velmora-run") / "live-event_2.v1");
  for (const char* name : {"../../escape", "/absolute", "a/b", "..", ".hidden", "", "two words"}) {
    error.clear();
    EXPECT_FALSE(DefaultTranscriptFolder(name, error)) << name;
    // The refusal must mention --out, the option for naming a folder explicitly.
    EXPECT_THAT(error, HasSubstr("--out")) << name;
  }
}

TEST(TranscriptFolderTest, AnEarlierTranscriptIsEmptiedAndNothingElse) {
  testing::TempFolder temp;
  const fs::path out = temp.Path() / "out";
  for (const char* own : {"result.json", "log.jsonl", "state.json", "screens/home.png", "device/data/a"})
    Touch(out / own);
  std::string error;
  ASSERT_TRUE(PrepareOutputFolder(out, error)) << error;
  EXPECT_TRUE(fs::is_empty(out));

  Touch(out / "result.json");
  Touch(out / "notes.txt");
  // One foreign file refuses the whole folder before anything is deleted, so result.json must
  // survive as well.
  EXPECT_FALSE(PrepareOutputFolder(out, error));
  EXPECT_THAT(error, HasSubstr("notes.txt"));
  EXPECT_TRUE(fs::exists(out / "notes.txt"));
  EXPECT_TRUE(fs::exists(out / "result.json"));

  error.clear();
  // Neither "new" nor "out" exists yet, so missing parents are created too.
  ASSERT_TRUE(PrepareOutputFolder(temp.Path() / "new" / "out", error)) << error;
  EXPECT_TRUE(fs::is_directory(temp.Path() / "new" / "out"));
}

} // namespace
} // namespace velmora::runner
