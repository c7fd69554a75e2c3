/*
 * Turns fixed-layout UTC timestamps into system_clock time points. ParseUtc checks the nineteen
 * characters of date and time by position, using ReadDigits for the numbers, then walks an
 * optional fraction and requires a final Z. Malformed input gives nullopt.
 */
#include "platform/sim/UtcTime.h"

namespace velmora::sim {
namespace {

bool ReadDigits(std::string_view text, std::size_t at, std::size_t count, int& value) {
  if (at + count > text.size()) {
    return false;
  }
  value = 0;
  for (std::size_t i = at; i < at + count; ++i) {
    if (text[i] < '0' || text[i] > '9') {
      return false;
    }
    value = value * 10 + (text[i] - '0');
  }
  return true;
}

} // namespace

std::optional<std::chrono::system_clock::time_point> ParseUtc(std::string_view text) {
  using namespace std::chrono;
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  // Twenty characters is the shortest valid text, so the fixed offsets here and text[19] below can
  // be read without further bounds checks.
  if (text.size() < 20 || !ReadDigits(text, 0, 4, year) || text[4] != '-' || !ReadDigits(text, 5, 2, month) ||
      text[7] != '-' || !ReadDigits(text, 8, 2, day) || text[10] != 'T' || !ReadDigits(text, 11, 2, hour) ||
      text[13] != ':' || !ReadDigits(text, 14, 2, minute) || text[16] != ':' ||
      !ReadDigits(text, 17, 2, second)) {
    return std::nullopt;
  }
  year_month_day date{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                      std::chrono::day(static_cast<unsigned>(day))};
  // ok() rejects dates such as 30 February; a leap second written as 60 is refused too.
  if (!date.ok() || hour > 23 || minute > 59 || second > 59) {
    return std::nullopt;
  }
  std::size_t at = 19;
  nanoseconds fraction{0};
  if (text[at] == '.') {
    ++at;
    std::size_t digits = 0;
    long long scale = 100'000'000;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
      // Digits past the ninth are skipped but still consumed. For ".25" the sum is 2 * 100,000,000
      // + 5 * 10,000,000 = 250,000,000 ns.
      if (digits < 9) {
        fraction += nanoseconds((text[at] - '0') * scale);
        scale /= 10;
      }
      ++digits;
      ++at;
    }
    if (digits == 0) {
      return std::nullopt;
    }
  }
  if (at + 1 != text.size() || text[at] != 'Z') {
    return std::nullopt;
  }
  auto time = sys_days(date) + hours(hour) + minutes(minute) + seconds(second) + fraction;
  return time_point_cast<system_clock::duration>(time);
}

} // namespace velmora::sim
