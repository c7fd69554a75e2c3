#pragma once

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <unistd.h>

namespace velmora::testing {

// A throwaway copy of the authored catalogue files (not the pictures or clips) in its own temp folder,
// which tests then break on purpose. Removed when the object goes.
class TempContentDir {
public:
  TempContentDir() {
    static std::atomic<int> counter{0};
    root_ = std::filesystem::temp_directory_path() /
            ("velmora-catalogue-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_);
    std::filesystem::copy(std::filesystem::path(VELMORA_CONTENT_DIR) / "catalogue", root_ / "catalogue",
                          std::filesystem::copy_options::recursive);
  }
  TempContentDir(const TempContentDir&) = delete;
  TempContentDir& operator=(const TempContentDir&) = delete;
  ~TempContentDir() {
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }

  const std::filesystem::path& Root() const { return root_; }

  void Write(const std::string& relativePath, std::string_view text) const {
    std::filesystem::create_directories((root_ / relativePath).parent_path());
    std::ofstream(root_ / relativePath, std::ios::binary | std::ios::trunc) << text;
  }

  std::string Read(const std::string& relativePath) const {
    std::ifstream in(root_ / relativePath, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

private:
  std::filesystem::path root_;
};

} // namespace velmora::testing
