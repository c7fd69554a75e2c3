#pragma once

#include "platform/render/OnceLog.h"
#include "platform/render/Texture.h"

#include "platform/Picture.h"

#include <cstdint>

#include <filesystem>
#include <map>
#include <memory>

namespace velmora::render {

// Pictures by file, loaded on first use. A picture that cannot be read is logged once and replaced by
// the placeholder checkerboard, so it shows where it should have been.
class TextureLibrary {
public:
  explicit TextureLibrary(OnceLog& log) : log_(log) {}

  const Texture& Get(const std::filesystem::path& file);
  const Texture& Placeholder();
  // Keeps a picture made in memory under a key (text, contact sheets).
  const Texture& Put(const std::string& key, const RgbaImage& image);
  const Texture* Find(const std::string& key) const;
  // A picture the application made at run time, uploaded again when its version changes and dropped
  // once the picture is gone.
  const Texture& FromPicture(const std::shared_ptr<const platform::Picture>& picture, std::uint64_t version);

private:
  OnceLog& log_;
  std::map<std::string, std::unique_ptr<Texture>, std::less<>> textures_;
  std::unique_ptr<Texture> placeholder_;
  struct RuntimeTexture {
    std::weak_ptr<const platform::Picture> picture;
    std::uint64_t version = 0;
    std::unique_ptr<Texture> texture;
  };
  std::map<const platform::Picture*, RuntimeTexture> runtime_;
};

} // namespace velmora::render
