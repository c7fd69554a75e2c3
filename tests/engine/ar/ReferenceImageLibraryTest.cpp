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
  const std::vector<std::pair<std::string, std::string>> cases = {
      {R"({"markers": {}})", "\"markers\" array"},
      {R"([1, 2])", "\"markers\" array"},
      {R"({"markers": [{"size": [0.1, 0.1]}]})", "markers[0].name"},
      {R"({"markers": [{"name": "A", "size": [0.1, 0.1]}, {"name": "B", "size": [0.1]}]})",
       "markers[1].size"},
      {R"({"markers": [{"name": "A", "size": [0, 0.1]}]})", "markers[0].size"},
      {R"({"markers": [)", "JSON syntax error at line 1, column 14"},
  };
  for (const auto& [text, where] : cases) {
    std::ofstream(path) << text;
    std::string error;
    EXPECT_TRUE(LoadReferenceImageLibrary(path, error).empty()) << text;
    EXPECT_NE(error.find(where), std::string::npos) << text << " -> " << error;
  }
  std::filesystem::remove(path);
  std::string error;
  EXPECT_TRUE(LoadReferenceImageLibrary(path, error).empty());
  EXPECT_NE(error.find("cannot be read"), std::string::npos);
}

} // namespace
} // namespace velmora::engine
