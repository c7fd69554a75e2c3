/*
 * Keeps transfers and loads in one map under one mutex, numbered from one counter so their handles
 * never coincide. A transfer's cancel flag is shared between its entry and the worker, which can
 * read it without the lock.
 */
#include "platform/delivery/HandleTable.h"

namespace velmora::delivery {

using platform::ContentHandle;

HandleTable::Transfer HandleTable::AddTransfer(const std::string& label) {
  std::lock_guard lock(mutex_);
  Transfer transfer{next_++, std::make_shared<std::atomic<bool>>(false)};
  entries_[transfer.handle] = Entry{Kind::Transfer, label, transfer.cancel};
  return transfer;
}

void HandleTable::EndTransfer(ContentHandle handle) {
  std::lock_guard lock(mutex_);
  entries_.erase(handle);
}

bool HandleTable::Cancel(ContentHandle handle) {
  std::lock_guard lock(mutex_);
  const auto it = entries_.find(handle);
  // The kind is checked before the flag is used, because a load's entry holds a null one.
  if (it == entries_.end() || it->second.kind != Kind::Transfer || it->second.released) {
    return false;
  }
  it->second.cancel->store(true);
  return true;
}

void HandleTable::CancelAll() {
  std::lock_guard lock(mutex_);
  for (auto& [handle, entry] : entries_) {
    // Includes transfers already released; loads have no flag and are passed over.
    if (entry.cancel) {
      entry.cancel->store(true);
    }
  }
}

ContentHandle HandleTable::AddLoad(const std::string& label) {
  std::lock_guard lock(mutex_);
  const ContentHandle handle = next_++;
  entries_[handle] = Entry{Kind::Load, label, nullptr};
  return handle;
}

void HandleTable::ReleaseLoadsOf(const std::string& label) {
  std::lock_guard lock(mutex_);
  // A transfer of the same label keeps its entry, since its worker is the one to end it.
  std::erase_if(entries_, [&](const auto& item) {
    return item.second.kind == Kind::Load && item.second.label == label;
  });
}

void HandleTable::ReleaseAllLoads() {
  std::lock_guard lock(mutex_);
  std::erase_if(entries_, [](const auto& item) { return item.second.kind == Kind::Load; });
}

void HandleTable::Release(ContentHandle handle) {
  std::lock_guard lock(mutex_);
  const auto it = entries_.find(handle);
  if (it == entries_.end()) {
    return;
  }
  // A released transfer becomes invalid at once and Cancel refuses it, yet CancelAll can still
  // stop it. A load has no worker, so its entry goes right away. Unknown handles were ignored
  // above.
  if (it->second.kind == Kind::Transfer) {
    it->second.released = true; // the worker still ends it
  } else {
    entries_.erase(it);
  }
}

bool HandleTable::IsValid(ContentHandle handle) const {
  std::lock_guard lock(mutex_);
  const auto it = entries_.find(handle);
  return it != entries_.end() && !it->second.released;
}

} // namespace velmora::delivery
