/*
 * Passes an error on only when its key is new, remembering the key even without a log.
 */
#include "platform/render/OnceLog.h"

#include "platform/Log.h"

namespace velmora::render {

void OnceLog::Error(const std::string& key, std::string_view message) {
  if (!seen_.insert(key).second)
    return;
  if (log_)
    log_->Error(message);
}

} // namespace velmora::render
