/*
 * Hands out textures from two caches, one by string key for files and stored pictures, one by
 * address for pictures made at run time. Sources that are unreadable or empty yield one shared
 * placeholder, so callers get a reference they can draw either way.
 */
#include "platform/render/TextureLibrary.h"

#include "platform/render/PngFile.h"

namespace velmora::render {

const Texture& TextureLibrary::Placeholder() {
  if (!placeholder_)
    placeholder_ = std::make_unique<Texture>(PlaceholderPicture());
  return *placeholder_;
}

const Texture& TextureLibrary::Get(const std::filesystem::path& file) {
  const std::string key = "file:" + file.string();
  if (const Texture* found = Find(key))
    return *found;
  // A file that has already failed is not read again on later requests.
  if (log_.Seen(key))
    return Placeholder();
  std::string error;
  const auto image = ReadPng(file, error);
  if (!image) {
    log_.Error(key, "Render: picture not drawn, placeholder shown: " + error);
    return Placeholder();
  }
  return Put(key, *image);
}

const Texture& TextureLibrary::Put(const std::string& key, const RgbaImage& image) {
  auto& slot = textures_[key];
  // This destroys the texture previously held under the key, so references to it end here.
  // Textures of other keys do not move.
  slot = std::make_unique<Texture>(image);
  return *slot;
}

const Texture* TextureLibrary::Find(const std::string& key) const {
  const auto it = textures_.find(key);
  return it == textures_.end() ? nullptr : it->second.get();
}

const Texture& TextureLibrary::FromPicture(const std::shared_ptr<const platform::Picture>& picture,
                                           std::uint64_t version) {
  // The weak pointers do not keep pictures alive, so each call first drops the textures of those
  // that are gone.
  for (auto it = runtime_.begin(); it != runtime_.end();)
    it = it->second.picture.expired() ? runtime_.erase(it) : std::next(it);
  if (!picture || picture->Empty())
    return Placeholder();
  RuntimeTexture& entry = runtime_[picture.get()];
  // An address can be reused by a later picture, so the entry must also match by ownership and
  // version.
  if (!entry.texture || entry.version != version || entry.picture.lock() != picture) {
    RgbaImage image;
    image.width = picture->width;
    image.height = picture->height;
    image.pixels = picture->rgba;
    entry.texture = std::make_unique<Texture>(image);
    entry.picture = picture;
    entry.version = version;
  }
  return *entry.texture;
}

} // namespace velmora::render
