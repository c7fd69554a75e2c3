#pragma once

#include "platform/Picture.h"

#include <filesystem>
#include <string>

namespace velmora::platform {

// Encodes pictures into image files.
class ImageWriter {
public:
  virtual ~ImageWriter() = default;

  // False with a message when the file cannot be written.
  virtual bool WritePng(const std::filesystem::path& file, const Picture& picture, std::string& error) = 0;
};

} // namespace velmora::platform
