/*
 * Loads marker indexes written in JSON and checks both the images returned and the way trouble is
 * reported. An index that is unusable as a whole yields an empty library and a message in error. A
 * bad entry among good ones is left out and described in the optional skipped list, while error
 * stays empty. The first test reads the project's content folder; the others write files under the
 * temporary directory and remove them afterwards.
 */
#include "engine/ar/ReferenceImageLibrary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

namespace velmora::engine {
namespace {

TEST(ReferenceImageLibraryTest, ReadsTheMarkerIndex) {
  std::string error;
  const auto library =
      LoadReferenceImageLibrary(std::filesystem::path(VELMORA_CONTENT_DIR) / "markers" / "index.json", error);
  // Stops here on an empty library, since the checks on sizes and unique names below would pass
  // with nothing in it.
  ASSERT_FALSE(library.empty()) << error;
  std::set<std::string> names;
  for (const ReferenceImage& image : library) {
    names.insert(image.name);
    EXPECT_GT(image.size.x, 0.0f) << image.name;
  }
  EXPECT_EQ(names.size(), library.size()); // no name twice
  const auto pedestal = std::find_if(library.begin(), library.end(),
                                     [](const ReferenceImage& i) { return i.name == "Monument23_Pedestal"; });
  ASSERT_NE(pedestal, library.end());
  EXPECT_FLOAT_EQ(pedestal->size.x, 0.2f);
}

TEST(ReferenceImageLibraryTest, MalformedIndexIsRefusedWithThePlace) {
  const auto path = std::filesystem::temp_directory_path() / "velmora-reference-library-test.json";
  // Each pair is the file's text and a fragment the error must contain. The unfinished third text
  // is 13 characters long, so the error is placed at column 14, just past its end. In the last one
  // the sole entry has zero width, and an index left with no usable entry is refused.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {R"({"markers": {}})", "\"markers\" array"},
      {R"([1, 2])", "\"markers\" array"},
      {R"({"markers": [)", "JSON syntax error at line 1, column 14"},
      {R"({"markers": [{"name": "A", "size": [0, 0.1]}]})", "no marker can be tracked"},
  };
  for (const auto& [text, where] : cases) {
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // loader opens the file.
    std::ofstream(path) << text;
    std::string error;
    EXPECT_TRUE(LoadReferenceImageLibrary(path, error).empty()) << text;
    EXPECT_NE(error.find(where), std::string::npos) << text << " -> " << error;
  }
  std::filesystem::remove(path);
  // The path just removed now serves as the case of a file that does not exist.
  std::string error;
  EXPECT_TRUE(LoadReferenceImageLibrary(path, error).empty());
  EXPECT_NE(error.find("cannot be read"), std::string::npos);
}

// One broken entry must not cost the exhibition its other markers.
TEST(ReferenceImageLibraryTest, EntryThatCannotBeTrackedIsSkippedAndTheRestKept) {
  const auto folder = std::filesystem::temp_directory_path() / "velmora-reference-library-skip";
  std::filesystem::create_directories(folder);
  // The pictures hold three letters rather than image data: an entry needs its file to exist, not
  // to decode.
  std::ofstream(folder / "Good.png") << "png";
  std::ofstream(folder / "Zero.png") << "png";
  std::ofstream(folder / "index.json") << R"({"markers": [
      {"name": "Good", "image": "Good.png", "size": [0.2, 0.1]},
      {"name": "NoPicture", "image": "Absent.png", "size": [0.1, 0.1]},
      {"name": "Zero", "image": "Zero.png", "size": [0, 0.1]},
      {"name": "Unnamed", "size": [0.1, 0.1]},
      {"name": "Good2", "image": "Good.png", "size": [0.1, 0.1]}]})";
  std::string error;
  std::vector<std::string> skipped;
  const auto library = LoadReferenceImageLibrary(folder / "index.json", error, &skipped);
  // Removed after loading, which looks for the pictures, but before the assertions, so a failed
  // ASSERT leaves no folder behind.
  std::filesystem::remove_all(folder);
  ASSERT_EQ(library.size(), 2u) << error;
  EXPECT_EQ(library[0].name, "Good");
  EXPECT_FLOAT_EQ(library[0].size.x, 0.2f);
  EXPECT_EQ(library[1].name, "Good2");
  EXPECT_TRUE(error.empty()) << error;
  // Messages come in file order and count entries from zero. The first and last entries share
  // Good.png, which is allowed.
  ASSERT_EQ(skipped.size(), 3u);
  EXPECT_NE(skipped[0].find("markers[1].image: Absent.png is missing"), std::string::npos) << skipped[0];
  EXPECT_NE(skipped[1].find("markers[2].size"), std::string::npos) << skipped[1];
  EXPECT_NE(skipped[2].find("markers[3].image"), std::string::npos) << skipped[2];
}

} // namespace
} // namespace velmora::engine
