/*
 * Checks pictures on their way to and from disk, and the scenes and sheets made around them. PNG
 * files are written directly or through a background writer, then read back and compared byte for
 * byte, so writing and reading are tested together. Failures must come back as messages that name
 * the file. The file tests share a temporary folder made before each test and removed after it;
 * the room test reads the project's content instead.
 */
#include "platform/render/ContactSheet.h"
#include "platform/render/PngFile.h"
#include "platform/render/PngWriter.h"
#include "platform/render/RoomScene.h"
#include "platform/render/TextRasterizer.h"
#include "platform/sim/ar/SimWorld.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace velmora::render {
namespace {

namespace fs = std::filesystem;

class PictureFilesTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time from deleting each other's
    // files.
    folder = fs::temp_directory_path() / ("velmora-render-files-" + std::to_string(::getpid()));
    fs::create_directories(folder);
  }
  void TearDown() override { fs::remove_all(folder); }
  fs::path folder;
};

TEST_F(PictureFilesTest, PngRoundTripKeepsEveryPixel) {
  // Unequal sides reveal swapped width and height, and the largest channel values, 6 * 30 = 180
  // and 4 * 50 = 200, still fit in a byte.
  RgbaImage image(7, 5);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 7; ++x)
      image.Set(x, y, {static_cast<std::uint8_t>(x * 30), static_cast<std::uint8_t>(y * 50), 7, 255});
  std::string error;
  ASSERT_TRUE(WritePng(folder / "a.png", image, error)) << error;
  const auto read = ReadPng(folder / "a.png", error);
  ASSERT_TRUE(read) << error;
  EXPECT_EQ(read->width, 7);
  EXPECT_EQ(read->height, 5);
  EXPECT_EQ(read->pixels, image.pixels);
}

TEST_F(PictureFilesTest, BottomUpPicturesAreAddressedAndWrittenTopFirst) {
  // The same picture stored both ways: every accessor and the file see the top row first.
  RgbaImage topFirst(3, 4);
  RgbaImage bottomUp(3, 4);
  // Set before any pixel is written, because Set uses it to choose the row in storage.
  bottomUp.bottomUp = true;
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 3; ++x) {
      const glm::u8vec4 colour{static_cast<std::uint8_t>(x * 80), static_cast<std::uint8_t>(y * 60), 9, 255};
      topFirst.Set(x, y, colour);
      bottomUp.Set(x, y, colour);
    }
  EXPECT_NE(bottomUp.pixels, topFirst.pixels);
  // Index 1 is the green of the first stored pixel. In the bottom row y is 3, so it holds 180.
  EXPECT_EQ(bottomUp.pixels[0 * 4 + 1], 3 * 60) << "the bottom row is stored first";
  EXPECT_EQ(bottomUp.At(1, 0), topFirst.At(1, 0));
  std::string error;
  ASSERT_TRUE(WritePng(folder / "b.png", bottomUp, error)) << error;
  const auto read = ReadPng(folder / "b.png", error);
  ASSERT_TRUE(read) << error;
  EXPECT_FALSE(read->bottomUp);
  EXPECT_EQ(read->pixels, topFirst.pixels);
}

TEST_F(PictureFilesTest, WriterEncodesInTheBackgroundAndReportsWhatFailed) {
  PngWriter writer;
  std::vector<RgbaImage> pictures;
  for (int i = 0; i < 3; ++i)
    pictures.push_back(RgbaImage(64, 48, {static_cast<std::uint8_t>(40 * i), 100, 200, 255}));
  std::string error;
  for (int i = 0; i < 3; ++i)
    ASSERT_TRUE(
        writer.Write(folder / (std::to_string(i) + ".png"), pictures[static_cast<std::size_t>(i)], error))
        << error;
  // A folder that is not there fails at once; a device that takes no data fails when it is encoded.
  EXPECT_FALSE(writer.Write(folder / "none" / "x.png", pictures[0], error));
  EXPECT_NE(error.find("x.png"), std::string::npos) << error;
  // This device accepts being opened but refuses data, which gives a failure that only shows
  // during encoding. Systems without it skip that part.
  const bool deviceFull = fs::exists("/dev/full");
  if (deviceFull) {
    EXPECT_TRUE(writer.Write("/dev/full", pictures[0], error)) << error;
  }
  const std::vector<PngWriter::Outcome> outcomes = writer.Wait();
  // The write into the missing folder was refused at once and leaves no outcome; the one to the
  // full device was accepted and does. Outcomes come in the order of the calls.
  ASSERT_EQ(outcomes.size(), deviceFull ? 4u : 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(outcomes[static_cast<std::size_t>(i)].file, folder / (std::to_string(i) + ".png"));
    EXPECT_EQ(outcomes[static_cast<std::size_t>(i)].error, "");
  }
  if (deviceFull) {
    EXPECT_NE(outcomes[3].error.find("/dev/full"), std::string::npos) << outcomes[3].error;
  }
  for (int i = 0; i < 3; ++i) {
    const auto read = ReadPng(folder / (std::to_string(i) + ".png"), error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->pixels, pictures[static_cast<std::size_t>(i)].pixels) << i;
  }
  EXPECT_TRUE(writer.Wait().empty()) << "outcomes are reported once";
  EXPECT_TRUE(writer.TakeOutcomes().empty());
  // A written picture's storage comes back for the next frame.
  EXPECT_EQ(writer.TakeSpare().pixels.capacity(), pictures[0].pixels.size());
  EXPECT_TRUE(writer.TakeSpare().pixels.empty());
}

TEST_F(PictureFilesTest, BrokenOrMissingPngIsAnErrorNotACrash) {
  // The signature is valid here, so reading has to fail later than it does for the plain text
  // file.
  std::ofstream(folder / "broken.png") << "\x89PNG\r\n\x1a\n but then nothing sensible";
  std::ofstream(folder / "text.png") << "hello";
  std::string error;
  for (const char* name : {"broken.png", "text.png", "missing.png"}) {
    // Cleared so that the name found below must come from this call.
    error.clear();
    EXPECT_FALSE(ReadPng(folder / name, error)) << name;
    EXPECT_NE(error.find(name), std::string::npos) << error;
  }
  EXPECT_FALSE(WritePng(folder / "none" / "x.png", RgbaImage(2, 2), error));
}

TEST_F(PictureFilesTest, ContactSheetPlacesEveryPictureInAGridWithLabels) {
  std::vector<SheetEntry> entries;
  for (int i = 0; i < 5; ++i)
    entries.push_back({"shot " + std::to_string(i), RgbaImage(100, 200, {200, 30, 30, 255})});
  std::string error;
  auto labels = TextRasterizer::Create(TextRasterizer::DefaultFontFolders(), error);
  ASSERT_TRUE(labels) << error;
  // The pictures are 100 x 200, so a thumbnail width of 50 gives a height of 100.
  const RgbaImage sheet = ComposeContactSheet(entries, 4, 50, labels.get());
  // 4 columns, 2 rows of 50 x 100 thumbnails with margins and a label band.
  EXPECT_EQ(sheet.width, 4 * (50 + 16) + 16);
  EXPECT_EQ(sheet.height, 2 * (100 + 36 + 16) + 16);
  EXPECT_EQ(sheet.At(16 + 25, 16 + 50), glm::u8vec4(200, 30, 30, 255)) << "first thumbnail";
  // Five pictures leave the second cell of the second row empty: its centre, at (107, 218), shows
  // the sheet's background.
  EXPECT_EQ(sheet.At(16 + 66 + 25, 16 + 152 + 50), glm::u8vec4(32, 32, 36, 255)) << "no sixth picture";
  int labelInk = 0;
  for (int y = 16 + 100; y < 16 + 136; ++y)
    for (int x = 16; x < 66; ++x)
      labelInk += sheet.At(x, y).r > 120;
  EXPECT_GT(labelInk, 20);
}

TEST(RoomSceneTest, SurfacesBoxesAndMarkersOfTheLivingRoom) {
  std::string error;
  const auto world =
      sim::SimWorld::FromFile(fs::path(VELMORA_CONTENT_DIR) / "worlds/living-room.json", error);
  ASSERT_TRUE(world) << error;
  const RoomScene room = RoomScene::FromRoom(*world, fs::path(VELMORA_CONTENT_DIR) / "markers");
  ASSERT_EQ(room.parts.size(), world->Surfaces().size() + world->Boxes().size() + world->Markers().size());
  // Markers are added after surfaces and boxes, so the last part is one.
  const RoomPart& marker = room.parts.back();
  EXPECT_TRUE(fs::exists(marker.picture)) << marker.picture;
  // The sticker lies face up on the table, just above it.
  EXPECT_NEAR(marker.pose[3].y, 0.752f, 1e-4f);
  // Column 1 of a pose is the part's own up axis in the world and column 3 its position.
  EXPECT_NEAR(marker.pose[1].y, 1.0f, 1e-4f);
  // The front wall faces the room (-Z): its quad's +Y is the normal.
  const RoomPart& front = room.parts[2];
  EXPECT_NEAR(front.pose[1].z, -1.0f, 1e-4f);
}

} // namespace
} // namespace velmora::render
