/*
 * Tests replacing a file's content through a temporary file beside it, named after the target with
 * ".tmp" added. Each test works in a fresh folder that is removed afterwards, and checks the
 * result, the error text and what is left on disk. A success leaves just the new content, and a
 * failure leaves the old state with no temporary file.
 */
#include "util/AtomicFileWrite.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace velmora::util {
namespace {

class AtomicFileWriteTest : public ::testing::Test {
protected:
  void SetUp() override {
    // mkdtemp overwrites the six X characters in place, so the string must be modifiable and must
    // end in them.
    auto pattern = (std::filesystem::temp_directory_path() / "velmora-util-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
  }
  void TearDown() override {
    // The overload with an error code doesn't throw, so a failed removal can't turn a passed test
    // into a failed one.
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  // Binary mode keeps every byte as stored. A missing file reads as an empty string, so this can't
  // tell missing from empty.
  static std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  static bool Exists(const std::filesystem::path& path) { return std::filesystem::exists(path); }

  std::filesystem::path folder_;
};

TEST_F(AtomicFileWriteTest, ReplacesContentPrivatelyAndLeavesNoTemporaryFile) {
  const auto file = folder_ / "store.json";
  std::string error;
  ASSERT_TRUE(ReplaceFileAtomically(file, "a much longer first content", error)) << error;
  // The length is given because the text holds a zero byte: 3 + 1 + 7 = 11 characters, where a
  // plain literal would end after "new".
  ASSERT_TRUE(ReplaceFileAtomically(file, std::string("new\0content", 11), error)) << error;

  EXPECT_EQ(Read(file), std::string("new\0content", 11)); // shorter content: nothing of the old is left
  EXPECT_FALSE(Exists(file.string() + ".tmp"));
  struct stat info {};
  ASSERT_EQ(::stat(file.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(AtomicFileWriteTest, MissingFoldersAreCreatedUnlessTheyMustExist) {
  const auto file = folder_ / "a" / "b" / "queue.jsonl";
  std::string error;
  EXPECT_FALSE(ReplaceFileAtomically(file, "line\n", error, MissingFolder::Fail));
  // Checking the outermost folder shows that the refused call didn't even create the first level
  // of the path.
  EXPECT_FALSE(Exists(folder_ / "a"));
  ASSERT_TRUE(ReplaceFileAtomically(file, "line\n", error)) << error;
  EXPECT_EQ(Read(file), "line\n");
}

TEST_F(AtomicFileWriteTest, FailuresKeepTheOldContentAndCleanUp) {
  const auto file = folder_ / "prefs.json";
  std::string error;
  ASSERT_TRUE(ReplaceFileAtomically(file, "old", error)) << error;

  // The temporary name is taken by a folder: the file cannot be created (also for a superuser).
  std::filesystem::create_directories(file.string() + ".tmp/inside");
  EXPECT_FALSE(ReplaceFileAtomically(file, "new", error));
  EXPECT_NE(error.find("cannot create"), std::string::npos) << error;
  EXPECT_EQ(Read(file), "old");
  std::filesystem::remove_all(file.string() + ".tmp");

  // The target is a folder that holds files: the rename fails and the written temporary goes again.
  const auto folderTarget = folder_ / "taken";
  std::filesystem::create_directories(folderTarget / "child");
  // Emptied so that the text found below must come from this call and not from the failure before.
  error.clear();
  EXPECT_FALSE(ReplaceFileAtomically(folderTarget, "new", error));
  EXPECT_NE(error.find("cannot replace"), std::string::npos) << error;
  EXPECT_FALSE(Exists(folderTarget.string() + ".tmp"));
  EXPECT_TRUE(Exists(folderTarget / "child"));
}

} // namespace
} // namespace velmora::util
