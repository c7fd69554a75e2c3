#pragma once

#include "platform/ImageWriter.h"

namespace velmora::media {

// PNG files through libpng, at a fast compression level (a full-screen picture in a few tens of ms).
class PngImageWriter final : public platform::ImageWriter {
public:
  bool WritePng(const std::filesystem::path& file, const platform::Picture& picture,
                std::string& error) override;
};

} // namespace velmora::media
