#pragma once

#include <string_view>

namespace velmora::platform {

// The system web browser.
class Browser {
public:
  virtual ~Browser() = default;

  virtual void OpenUrl(std::string_view address) = 0;
};

} // namespace velmora::platform
