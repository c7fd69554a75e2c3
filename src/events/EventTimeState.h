#pragma once

#include "platform/DocumentDatabase.h"

#include <chrono>
#include <cstdint>
#include <string_view>

namespace velmora {

enum class EventTimeState : std::int32_t { Upcoming = 0, Live = 1, Finished = 2 };

std::string_view ToString(EventTimeState state);

// Where `now` falls against an event's start and end: both ends belong to the event, to the nanosecond.
EventTimeState TimeStateAt(const platform::Timestamp& start, const platform::Timestamp& end,
                           std::chrono::system_clock::time_point now);

} // namespace velmora
