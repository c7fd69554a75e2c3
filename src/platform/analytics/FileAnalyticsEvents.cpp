/*
 * Stores each event by turning it into a JSON line and appending it to the file.
 */
#include "platform/analytics/FileAnalyticsEvents.h"

#include "platform/Log.h"
#include "platform/analytics/AnalyticsRecord.h"
#include "platform/analytics/AppendOnlyFile.h"

namespace velmora::analytics {

FileAnalyticsEvents::FileAnalyticsEvents(std::filesystem::path file, platform::Log* log)
    : file_(std::move(file)), log_(log) {}

void FileAnalyticsEvents::LogEvent(std::string_view name, std::chrono::system_clock::time_point utc) {
  std::string error;
  // After a failure later events are still tried; failureLogged_ only silences the repeated
  // message.
  if (AppendLine(file_, ToJsonLine(MakeRecord(name, utc)), error) || failureLogged_)
    return;
  failureLogged_ = true;
  if (log_)
    log_->Error("Analytics events cannot be stored: " + error);
}

} // namespace velmora::analytics
