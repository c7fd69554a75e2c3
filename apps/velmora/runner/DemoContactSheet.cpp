/*
 * Collects the PNG screenshots of several run folders into one labelled sheet and returns how many
 * it holds. Problems are appended to the caller's messages, and a picture that cannot be read is
 * left out without stopping the rest.
 */
#include "DemoContactSheet.h"

#include "platform/render/ContactSheet.h"
#include "platform/render/PngFile.h"
#include "platform/render/TextRasterizer.h"

#include <algorithm>

namespace velmora::runner {

namespace {

constexpr int kColumns = 4;
constexpr int kThumbnailWidth = 270; // a quarter of the phone's width

} // namespace

int WriteDemoContactSheet(const std::vector<std::filesystem::path>& folders,
                          const std::filesystem::path& file, std::string& messages) {
  std::vector<render::SheetEntry> entries;
  for (const auto& folder : folders) {
    std::vector<std::filesystem::path> pictures;
    std::error_code ec;
    // A run without a screens folder simply adds no pictures.
    for (const auto& entry : std::filesystem::directory_iterator(folder / "screens", ec))
      if (entry.path().extension() == ".png")
        pictures.push_back(entry.path());
    std::sort(pictures.begin(), pictures.end());
    for (const auto& picture : pictures) {
      std::string error;
      auto image = render::ReadPng(picture, error);
      if (!image) {
        messages += error + "\n";
        continue;
      }
      // The folder name tells equal file names apart: intro/screens/01.png is labelled intro/01.
      entries.push_back({folder.filename().string() + "/" + picture.stem().string(), std::move(*image)});
    }
  }
  if (entries.empty())
    return 0;
  std::string error;
  auto labels = render::TextRasterizer::Create(render::TextRasterizer::DefaultFontFolders(), error);
  // Missing fonts cost only the labels; the sheet is composed with a null rasterizer.
  if (!labels)
    messages += "contact sheet without labels: " + error + "\n";
  const render::RgbaImage sheet =
      render::ComposeContactSheet(entries, kColumns, kThumbnailWidth, labels.get());
  // A sheet that could not be written counts as 0 pictures, so the caller does not announce it.
  if (!render::WritePng(file, sheet, error, 6)) {
    messages += error + "\n";
    return 0;
  }
  return static_cast<int>(entries.size());
}

} // namespace velmora::runner
