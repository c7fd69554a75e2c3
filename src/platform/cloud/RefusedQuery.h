#pragma once

#include "platform/DocumentDatabase.h"

#include <memory>
#include <string>

namespace velmora::platform {
class MainThreadDispatcher;
}

namespace velmora::cloud {

// A live query that could not start: its callback receives the one error snapshot, unless the handle is
// destroyed before that snapshot runs on the main thread.
std::unique_ptr<platform::Subscription> RefusedQuery(platform::MainThreadDispatcher& dispatcher,
                                                     platform::DocumentDatabase::SnapshotCallback callback,
                                                     std::string error);

} // namespace velmora::cloud
