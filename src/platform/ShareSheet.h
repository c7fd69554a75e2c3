#pragma once

#include <string_view>

namespace velmora::platform {

// The system share sheet.
class ShareSheet {
public:
  virtual ~ShareSheet() = default;

  virtual void Share(std::string_view file, std::string_view text, std::string_view title) = 0;
};

} // namespace velmora::platform
