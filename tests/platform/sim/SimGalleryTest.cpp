/*
 * Saves pictures into the albums of a simulated device whose storage is a folder under a temporary
 * directory. The fixture opens that folder and writes a small source file; each test then builds
 * its own SimPermissions and SimGallery on it. The gallery asks the SimPermissions it was given
 * for the write permission, so a test steers the outcome through the map it passes in. Save turns
 * the callback of SaveImage into a return value.
 */
#include "platform/sim/SimGallery.h"
#include "platform/sim/DeviceFolder.h"
#include "platform/sim/SimPermissions.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace velmora::sim {
namespace {

using platform::PermissionState;

class SimGalleryTest : public ::testing::Test {
protected:
  void SetUp() override {
    std::string error;
    folder = DeviceFolder::Open(temp.Path() / "device", error);
    ASSERT_TRUE(folder) << error;
    source = (temp.Path() / "shot.png").string();
    // The unnamed stream is destroyed at the end of this statement, which closes the file before a
    // save reads it.
    std::ofstream(source) << "png bytes";
  }
  // Saves and returns (success, saved path).
  std::pair<bool, std::string> Save(SimGallery& gallery, std::string_view album, std::string_view name,
                                    const std::string& file) {
    // This preset stays in the result if SaveImage returns without calling back. The lambda
    // captures locals by reference, so the callback has to run before this method ends.
    std::pair<bool, std::string> result{false, "not called"};
    gallery.SaveImage(file, album, name, [&](bool ok, const std::string& path) { result = {ok, path}; });
    return result;
  }

  // Declared before folder, so it is destroyed after it.
  testing::TempFolder temp;
  std::shared_ptr<DeviceFolder> folder;
  std::string source;
};

TEST_F(SimGalleryTest, SavesCopiesIntoTheAlbumWithoutOverwriting) {
  SimPermissions permissions({{std::string(platform::GalleryPermission), PermissionState::Granted}}, nullptr);
  SimGallery gallery(folder, &permissions, true);
  auto first = Save(gallery, "Velmora", "Velmora ScreenShot", source);
  auto second = Save(gallery, "Velmora", "Velmora ScreenShot", source);
  ASSERT_TRUE(first.first);
  ASSERT_TRUE(second.first);
  EXPECT_EQ(std::filesystem::path(first.second).filename(), "Velmora ScreenShot.png");
  // Album and name are the same as in the first save, so the second file gets a number before its
  // extension instead of replacing the first.
  EXPECT_EQ(std::filesystem::path(second.second).filename(), "Velmora ScreenShot (1).png");
  std::ifstream copy(second.second);
  std::string text;
  std::getline(copy, text);
  EXPECT_EQ(text, "png bytes");
  EXPECT_EQ(gallery.Albums().at("Velmora").size(), 2u);
  EXPECT_TRUE(std::filesystem::exists(source)) << "the capture stays where it was";
}

TEST_F(SimGalleryTest, RefusedSavesWriteNothing) {
  struct Case {
    const char* why;
    PermissionState permission;
    bool writable;
    std::string album;
    std::string name;
    bool missingFile;
  };
  // Each row differs from a save that would succeed in one respect, so a failure points at a
  // single check.
  for (const Case& c : {Case{"permission denied", PermissionState::Denied, true, "Velmora", "x", false},
                        Case{"not asked yet", PermissionState::ShouldAsk, true, "Velmora", "x", false},
                        Case{"unwritable", PermissionState::Granted, false, "Velmora", "x", false},
                        Case{"album escapes", PermissionState::Granted, true, "..", "x", false},
                        Case{"name escapes", PermissionState::Granted, true, "Velmora", "../x", false},
                        Case{"no such file", PermissionState::Granted, true, "Velmora", "x", true}}) {
    SimPermissions permissions({{std::string(platform::GalleryPermission), c.permission}}, nullptr);
    SimGallery gallery(folder, &permissions, c.writable);
    auto result = Save(gallery, c.album, c.name, c.missingFile ? source + ".gone" : source);
    EXPECT_FALSE(result.first) << c.why;
    EXPECT_EQ(result.second, "") << c.why;
    // A refused save may leave an empty album behind, but no picture in it.
    EXPECT_TRUE(gallery.Albums().empty() || gallery.Albums().begin()->second.empty()) << c.why;
  }
}

TEST_F(SimGalleryTest, PermissionRequestsGoThroughTheSystemDialog) {
  // With an empty map the permission is undecided, which is why the check below reads ShouldAsk.
  SimPermissions permissions({}, nullptr);
  SimGallery gallery(folder, &permissions, true);
  EXPECT_EQ(gallery.CheckWritePermission(), PermissionState::ShouldAsk);
  std::optional<PermissionState> answer;
  gallery.RequestWritePermission([&](PermissionState state) { answer = state; });
  EXPECT_EQ(permissions.PendingRequest(), std::string(platform::GalleryPermission));
  EXPECT_FALSE(answer);
  permissions.AnswerPendingRequest(PermissionState::Granted);
  EXPECT_EQ(answer, PermissionState::Granted);
  EXPECT_EQ(gallery.CheckWritePermission(), PermissionState::Granted);
}

} // namespace
} // namespace velmora::sim
