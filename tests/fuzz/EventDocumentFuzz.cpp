// An event document, as `events publish` checks it and as the feed reads one from the store.
#include "FuzzInput.h"
#include "events/DocumentFields.h"
#include "events/EventData.h"
#include "events/EventDocumentCheck.h"
#include "platform/InputLimits.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace velmora;
  std::string error;
  const auto document =
      platform::ParseJsonInput(fuzz::Text(data, size), platform::limits::kEventDocument, error);
  if (!document)
    return 0;
  const std::string wrong = CheckEventPublication("ev1", *document);
  try {
    EventData event;
    document->get_to(event);
    // What publishing accepts must also be readable, with every timestamp in its range.
    if (wrong.empty() &&
        (event.startDateTime.nanoseconds < 0 || event.startDateTime.nanoseconds > 999'999'999))
      std::abort();
  } catch (const std::exception&) {
    if (wrong.empty())
      std::abort();
  }
  return 0;
}
