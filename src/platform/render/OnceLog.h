#pragma once

#include <set>
#include <string>
#include <string_view>

namespace velmora::platform {
class Log;
}

namespace velmora::render {

// Logs a broken asset once per run: a missing model drawn every frame must not flood the log.
class OnceLog {
public:
  explicit OnceLog(platform::Log* log) : log_(log) {}
  void Error(const std::string& key, std::string_view message);
  bool Seen(const std::string& key) const { return seen_.count(key) > 0; }

private:
  platform::Log* log_ = nullptr;
  std::set<std::string, std::less<>> seen_;
};

} // namespace velmora::render
