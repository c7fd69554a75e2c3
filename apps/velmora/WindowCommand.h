#pragma once

#include <filesystem>
#include <string>

namespace velmora::cli {

struct WindowOptions {
  std::filesystem::path world;  // a world file; empty: content/worlds/living-room.json
  std::filesystem::path device; // persistent device folder; empty: a fresh installation
  std::filesystem::path contentDir;
  std::filesystem::path settings;   // deployment settings file; empty: none
  int maxFrames = 0;                // stop after this many frames (0: run until closed)
  std::filesystem::path screenshot; // where F12 (and the last frame, with maxFrames) is written
};

// `velmora window`: the application in a desktop window shaped like the phone, in real time. Returns the
// exit status (2 without a display, with a hint to use `velmora run`).
int RunWindow(const WindowOptions& options);

} // namespace velmora::cli
