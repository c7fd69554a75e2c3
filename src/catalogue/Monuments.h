#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace velmora {

// The monument identifier. Its value names double as text (preference keys, analytics event names,
// marker names, event documents), so ToString and TryParse must round-trip exactly.
enum class Monuments : std::int32_t {
  None = 0,
  Monument01,
  Monument02,
  Monument03,
  Monument04,
  Monument05,
  Monument06,
  Monument07,
  Monument08,
  Monument09,
  Monument10,
  Monument11,
  Monument12,
  Monument13,
  Monument14,
  Monument15,
  Monument16,
  Monument17,
  Monument18,
  Monument19,
  Monument20,
  Monument21,
  Monument22,
  Monument23,
  Monument24,
};

inline constexpr int kMonumentValueCount = 25;

// The value's name ("Monument07"); empty for a number that is not a value.
std::string_view ToString(Monuments monument) noexcept;

// Exact, case-sensitive parse of a value name; anything else (numbers, other case, spaces) is nullopt.
template <typename Enum> std::optional<Enum> TryParse(std::string_view name) noexcept;
template <> std::optional<Monuments> TryParse<Monuments>(std::string_view name) noexcept;

// Every value including None, in value order.
const std::array<Monuments, kMonumentValueCount>& AllMonuments() noexcept;

// The 23 identifiers that have a catalogue record: 1, 2 and 4 to 24 (None and Monument03 have none).
const std::array<Monuments, 23>& CataloguedMonuments() noexcept;

// The lower-case content label of a monument's downloadable bundle ("monument07").
std::string ContentLabelOf(Monuments monument);

} // namespace velmora
