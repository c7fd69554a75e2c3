// The analytics queue file: events not yet sent, one JSON line each.
#include "FuzzInput.h"
#include "platform/analytics/AnalyticsRecord.h"
#include "platform/analytics/EventQueueFile.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace velmora;
  const analytics::EventQueueFile queue(fuzz::WriteInput("analytics.jsonl", data, size));
  std::string error;
  for (const std::string& line : queue.Load(error))
    if (!analytics::ParseJsonLine(line))
      std::abort(); // Load keeps only lines that are events
  return 0;
}
