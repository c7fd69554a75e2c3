#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>
#include <unistd.h>

namespace velmora::fuzz {

// Borrows `data` without copying, so the view must not outlive the input.
inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// A folder of this process for readers that take a file; each input replaces the last.
inline const std::filesystem::path& ScratchFolder() {
  // Runs once, on first use; the process id keeps parallel fuzzers apart.
  static const std::filesystem::path folder = [] {
    auto path = std::filesystem::temp_directory_path() / ("velmora-fuzz-" + std::to_string(::getpid()));
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
    std::filesystem::create_directories(path, ec);
    return path;
  }();
  return folder;
}

// A subfolder in `name` must already exist. The temporary stream closes before the path is
// returned.
inline std::filesystem::path WriteInput(std::string_view name, const std::uint8_t* data, std::size_t size) {
  const auto file = ScratchFolder() / name;
  std::ofstream(file, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  return file;
}

// An empty device folder in the scratch folder holding the input as `file`: a device's stored state.
inline std::filesystem::path DeviceFolderWith(std::string_view file, const std::uint8_t* data,
                                              std::size_t size) {
  const std::filesystem::path folder = ScratchFolder() / "device";
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
  std::filesystem::create_directories(folder, ec);
  WriteInput("device/" + std::string(file), data, size);
  return folder;
}

} // namespace velmora::fuzz
