#pragma once

#include "platform/ContentDelivery.h"

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace velmora::delivery {

// The handles the service has given out. A transfer's entry lives until its worker ends it (so a
// shutdown can still cancel a transfer whose handle was released); a load's entry until it is released
// or its label's cache is cleared.
class HandleTable {
public:
  using CancelFlag = std::shared_ptr<std::atomic<bool>>;

  struct Transfer {
    platform::ContentHandle handle = 0;
    CancelFlag cancel;
  };

  Transfer AddTransfer(const std::string& label);
  void EndTransfer(platform::ContentHandle handle);
  // Sets the transfer's cancel flag; false when the handle names no transfer still held.
  bool Cancel(platform::ContentHandle handle);
  void CancelAll();

  platform::ContentHandle AddLoad(const std::string& label);
  void ReleaseLoadsOf(const std::string& label);
  void ReleaseAllLoads();

  void Release(platform::ContentHandle handle);
  bool IsValid(platform::ContentHandle handle) const;

private:
  enum class Kind { Transfer, Load };
  struct Entry {
    Kind kind = Kind::Load;
    std::string label;
    CancelFlag cancel;
    bool released = false;
  };

  mutable std::mutex mutex_;
  std::map<platform::ContentHandle, Entry> entries_;
  platform::ContentHandle next_ = 1;
};

} // namespace velmora::delivery
