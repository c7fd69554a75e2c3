/*
 * Builds GUID text from two 64-bit random draws; both NewGuid overloads share GuidFrom and differ
 * only in where the draws come from.
 */
#include "records/Guid.h"

#include "platform/Random.h"

#include <array>
#include <cstdint>
#include <functional>
#include <random>

namespace velmora {

namespace {

std::string GuidFrom(const std::function<std::uint64_t()>& generator) {
  std::array<std::uint8_t, 16> bytes{};
  for (std::size_t i = 0; i < bytes.size(); i += 8) {
    // One draw fills eight bytes, lowest byte first, so the same sequence of draws gives the same
    // text.
    const std::uint64_t word = generator();
    for (std::size_t b = 0; b < 8; ++b)
      bytes[i + b] = static_cast<std::uint8_t>(word >> (8 * b));
  }
  bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40); // version 4: random
  bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80); // the standard variant

  static constexpr char digits[] = "0123456789abcdef";
  std::string text;
  text.reserve(36);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    // Hyphens go before bytes 4, 6, 8 and 10: 32 digits and 4 hyphens fill the 36 reserved
    // characters.
    if (i == 4 || i == 6 || i == 8 || i == 10)
      text += '-';
    text += digits[bytes[i] >> 4];
    text += digits[bytes[i] & 0x0F];
  }
  return text;
}

} // namespace

std::string NewGuid() {
  // One generator per thread, seeded on that thread's first call, so concurrent callers need no
  // lock.
  static thread_local std::mt19937_64 generator{[] {
    std::random_device device;
    std::seed_seq seed{device(), device(), device(), device(), device(), device(), device(), device()};
    return std::mt19937_64(seed);
  }()};
  return GuidFrom([] { return generator(); });
}

std::string NewGuid(platform::Random& random) {
  return GuidFrom([&random] { return random(); });
}

} // namespace velmora
