#pragma once

#include "platform/ShareSheet.h"

#include <string>
#include <vector>

namespace velmora::sim {

// Records the file of every share request, in order.
class SimShareSheet final : public platform::ShareSheet {
public:
  void Share(std::string_view file, std::string_view, std::string_view) override {
    shared_.emplace_back(file);
  }

  const std::vector<std::string>& Shared() const { return shared_; }

private:
  std::vector<std::string> shared_;
};

} // namespace velmora::sim
