#include "records/Timestamp.h"

#include <cstdio>

namespace velmora {

std::string FormatTimestamp(std::chrono::system_clock::time_point time) {
  using namespace std::chrono;
  // Ticks of 100 ns give the seven digits; floor keeps times before 1970 on the right day.
  using Ticks = duration<long long, std::ratio<1, 10'000'000>>;
  const auto ticks = floor<Ticks>(time);
  const auto day = floor<days>(ticks);
  const year_month_day date{day};
  const hh_mm_ss clock{ticks - day};

  char text[40];
  std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d.%07lldZ", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
                static_cast<int>(clock.seconds().count()),
                static_cast<long long>(clock.subseconds().count()));
  return text;
}

} // namespace velmora
