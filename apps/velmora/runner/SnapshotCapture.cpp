#include "SnapshotSections.h"

#include "capture/ButtonScreenRecord.h"
#include "core/ApplicationManager.h"
#include "engine/World.h"
#include "engine/ui/CanvasGroup.h"
#include "platform/media/FfmpegVideoPlayer.h"
#include "platform/sim/SimDevice.h"
#include "platform/sim/SimGallery.h"
#include "platform/sim/SimShareSheet.h"

#include <filesystem>

namespace velmora::runner::sections {

namespace fs = std::filesystem;
using nlohmann::json;

// A path inside the device folder as "cache/…", so transcripts do not depend on where the folder is.
json DeviceRelative(const std::string& path, const sim::SimDevice& device) {
  if (path.empty())
    return nullptr;
  const fs::path relative = fs::path(path).lexically_relative(device.Folder());
  return relative.empty() || *relative.begin() == ".." ? json(path) : json(relative.generic_string());
}

// The "capture" section: the record button's state and flags, the lockup, and the last capture file written.
json Capture(engine::World& world, const sim::SimDevice& device) {
  json capture = json::object();
  const auto buttons = world.FindObjectsOfType<ButtonScreenRecord>(true);
  const ButtonScreenRecord* button = buttons.empty() ? nullptr : buttons.front();
  capture["state"] = button ? json(ToString(button->GetRecordButtonState())) : json(nullptr);
  // The button's own flags by their names: what it noted of the pointer and of focus changes.
  const auto flag = [button](bool (ButtonScreenRecord::*read)() const) {
    return button ? json((button->*read)()) : json(nullptr);
  };
  capture["isPressed"] = flag(&ButtonScreenRecord::IsPressed);
  capture["isRecording"] = flag(&ButtonScreenRecord::IsRecording);
  capture["videoFinishedRecording"] = flag(&ButtonScreenRecord::VideoFinishedRecording);
  capture["applicationLeftFocus"] = flag(&ButtonScreenRecord::ApplicationLeftFocus);
  capture["applicationLeftFocusWhileRecording"] =
      flag(&ButtonScreenRecord::ApplicationLeftFocusWhileRecording);
  capture["hasReturnedFromModal"] = flag(&ButtonScreenRecord::HasReturnedFromModal);
  const ApplicationManager* app = ApplicationManager::FindInstance();
  capture["lockup_alpha"] = app && app->Lockup ? json(app->Lockup->alpha) : json(nullptr);
  capture["photo_path"] = app ? DeviceRelative(app->photoPath, device) : json(nullptr);
  capture["video_path"] = app ? DeviceRelative(app->videoPath, device) : json(nullptr);

  // The newer of the two files that exist.
  std::error_code ec;
  std::string last;
  fs::file_time_type lastTime{};
  for (const std::string* path : {app ? &app->photoPath : nullptr, app ? &app->videoPath : nullptr}) {
    if (!path || path->empty() || !fs::is_regular_file(*path, ec))
      continue;
    const auto time = fs::last_write_time(*path, ec);
    if (last.empty() || time > lastTime) {
      last = *path;
      lastTime = time;
    }
  }
  capture["last_file"] = DeviceRelative(last, device);
  capture["size"] = last.empty() ? json(nullptr) : json(fs::file_size(last, ec));
  capture["duration"] = nullptr;
  if (!last.empty() && fs::path(last).extension() == ".mp4") {
    media::FfmpegVideoPlayer probe;
    std::string error;
    if (probe.SetSource(last, error))
      capture["duration"] = probe.Duration();
  }
  return capture;
}

// The "gallery" section: the simulated gallery's albums and their files.
json Gallery(const sim::SimDevice& device) {
  json albums = json::object();
  for (const auto& [album, files] : device.Gallery().Albums())
    albums[album] = files;
  return json{{"albums", albums}};
}

// The "shares" section: the files handed to the share sheet, in order.
json Shares(const sim::SimDevice& device) {
  json shares = json::array();
  for (const std::string& file : device.ShareSheet().Shared())
    shares.push_back(DeviceRelative(file, device));
  return shares;
}

} // namespace velmora::runner::sections
