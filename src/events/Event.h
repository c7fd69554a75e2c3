#pragma once

#include "events/EventData.h"
#include "events/EventTimeState.h"

namespace velmora {

// One event of the feed: its record and where the clock stood at the last time check.
struct Event {
  EventData eventData;
  EventTimeState currentTimeState = EventTimeState::Upcoming;
};

} // namespace velmora
