/*
 * Places a moment before, within or after an event's time span and gives the resulting state a
 * name.
 */
#include "events/EventTimeState.h"

namespace velmora {

std::string_view ToString(EventTimeState state) {
  switch (state) {
  case EventTimeState::Upcoming: return "Upcoming";
  case EventTimeState::Live: return "Live";
  case EventTimeState::Finished: return "Finished";
  }
  // Reached only by a number cast to the enum that matches none of its values.
  return "Upcoming";
}

EventTimeState TimeStateAt(const platform::Timestamp& start, const platform::Timestamp& end,
                           std::chrono::system_clock::time_point now) {
  // Compared as timestamps, not as clock ticks, so that nanoseconds are never rounded away.
  const platform::Timestamp at = platform::Timestamp::FromTimePoint(now);
  auto before = [](const platform::Timestamp& a, const platform::Timestamp& b) {
    return a.seconds != b.seconds ? a.seconds < b.seconds : a.nanoseconds < b.nanoseconds;
  };
  // The start is tested first: with start 200 and end 100, a moment at 150 is Upcoming and one at
  // 200 is already Finished, so such an event is never Live.
  if (before(at, start))
    return EventTimeState::Upcoming;
  if (before(end, at))
    return EventTimeState::Finished;
  return EventTimeState::Live;
}

} // namespace velmora
