#pragma once

#include "platform/DocumentDatabase.h"
#include "platform/cloud/ListenerRegistry.h"

#include <memory>
#include <string>

namespace velmora::cloud {

// The live-query side of a back end: watches for changes on its own thread and publishes snapshots.
class ChangeFeed {
public:
  virtual ~ChangeFeed() = default;

  virtual std::unique_ptr<platform::Subscription>
  Subscribe(const std::string& collection, platform::DocumentDatabase::SnapshotCallback callback) = 0;
  // A write of this process to the collection has committed; feeds that learn of it otherwise ignore it.
  virtual void OnLocalWrite(const std::string& collection) = 0;
  // The feed's live queries, which hold what a local write causes until the write is over.
  virtual ListenerRegistry& Listeners() = 0;
};

} // namespace velmora::cloud
