/*
 * Keeps the simulated photo gallery as plain folders, one per album, under "gallery" in the device
 * folder. Images and videos take the same path through Save, which checks the permission and the
 * names, copies the file under a free name and reports the outcome. The copying is done during the
 * call; with a dispatcher set, only the report is posted for later.
 */
#include "platform/sim/SimGallery.h"

#include "platform/MainThreadDispatcher.h"
#include "platform/sim/DeviceFolder.h"
#include "platform/sim/SimPermissions.h"

#include <algorithm>

namespace velmora::sim {

namespace fs = std::filesystem;

namespace {

// A free name in the album: "name.ext", else "name (1).ext", "name (2).ext" …
fs::path FreeName(const fs::path& album, const std::string& name, const std::string& extension) {
  std::error_code ec;
  fs::path candidate = album / (name + extension);
  // With "photo.jpg" and "photo (1).jpg" already there, the loop tries both and stops at "photo
  // (2).jpg", so an earlier save is not overwritten.
  for (int i = 1; fs::exists(candidate, ec); ++i)
    candidate = album / (name + " (" + std::to_string(i) + ")" + extension);
  return candidate;
}

// A name that stays one file inside its folder.
bool PlainName(std::string_view name) {
  // Separators and the two dot names are refused because joining them to a path could lead out of
  // the folder.
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
         name.find('\\') == std::string_view::npos;
}

} // namespace

SimGallery::SimGallery(std::shared_ptr<DeviceFolder> folder, SimPermissions* permissions, bool writable)
    : folder_(std::move(folder)), permissions_(permissions), writable_(writable) {}

fs::path SimGallery::Folder() const { return folder_->Path() / "gallery"; }

// Without a permission service the gallery counts as granted, and RequestWritePermission answers
// the same way at once.
platform::PermissionState SimGallery::CheckWritePermission() const {
  return permissions_ ? permissions_->State(platform::GalleryPermission) : platform::PermissionState::Granted;
}

void SimGallery::RequestWritePermission(PermissionCallback callback) {
  if (!permissions_) {
    callback(platform::PermissionState::Granted);
    return;
  }
  permissions_->RequestPermission(platform::GalleryPermission, std::move(callback));
}

void SimGallery::SaveImage(const std::string& file, std::string_view album, std::string_view name,
                           SaveCallback callback) {
  Save(file, album, name, std::move(callback));
}

void SimGallery::SaveVideo(const std::string& file, std::string_view album, std::string_view name,
                           SaveCallback callback) {
  Save(file, album, name, std::move(callback));
}

void SimGallery::Save(const std::string& file, std::string_view album, std::string_view name,
                      SaveCallback callback) {
  bool saved = false;
  std::string savedPath;
  std::error_code ec;
  const bool allowed = CheckWritePermission() == platform::PermissionState::Granted;
  // Each condition that fails leads to the same outcome: `saved` stays false and the path empty,
  // with no reason given.
  if (writable_ && allowed && PlainName(album) && PlainName(name) && fs::is_regular_file(file, ec)) {
    const fs::path folder = Folder() / std::string(album);
    fs::create_directories(folder, ec);
    const fs::path target = FreeName(folder, std::string(name), fs::path(file).extension().string());
    // `ec` still holds the result of create_directories here, since FreeName uses an error code of
    // its own.
    if (!ec && fs::copy_file(file, target, ec)) {
      saved = true;
      savedPath = target.string();
    }
  }
  // The copy has been made by now, so a save without a callback still takes effect.
  if (!callback)
    return;
  if (dispatcher_)
    dispatcher_->Post([callback = std::move(callback), saved, savedPath] { callback(saved, savedPath); });
  else
    callback(saved, savedPath);
}

std::map<std::string, std::vector<std::string>> SimGallery::Albums() const {
  std::map<std::string, std::vector<std::string>> albums;
  std::error_code ec;
  // If the gallery folder does not exist yet, the error goes into `ec`, the loop has nothing to
  // visit and the map is empty.
  for (const auto& album : fs::directory_iterator(Folder(), ec)) {
    if (!album.is_directory())
      continue;
    // Looking the album up creates its entry, so an album without files is listed too.
    std::vector<std::string>& files = albums[album.path().filename().string()];
    for (const auto& entry : fs::directory_iterator(album.path(), ec))
      if (entry.is_regular_file())
        files.push_back(entry.path().filename().string());
    // Directory order is unspecified, so sorting makes the result repeatable. "photo (1).jpg"
    // comes before "photo.jpg", as a space sorts before a dot.
    std::sort(files.begin(), files.end());
  }
  return albums;
}

} // namespace velmora::sim
