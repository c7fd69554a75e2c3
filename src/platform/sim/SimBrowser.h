#pragma once

#include "platform/Browser.h"

#include <string>
#include <vector>

namespace velmora::sim {

// Records every address opened, in order.
class SimBrowser final : public platform::Browser {
public:
  void OpenUrl(std::string_view address) override { opened_.emplace_back(address); }

  const std::vector<std::string>& Opened() const { return opened_; }

private:
  std::vector<std::string> opened_;
};

} // namespace velmora::sim
