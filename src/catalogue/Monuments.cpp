/*
 * Converts monument identifiers to and from their names and supplies the fixed lists of
 * identifiers. Both conversions read one name table, which keeps them in step, and content labels
 * are derived from the same names.
 */
#include "catalogue/Monuments.h"

#include <cctype>

#include "util/EnumNames.h"

namespace velmora {
namespace {

// The position in the table is the enum value, so index 7 holds "Monument07". Too few names would
// still compile and leave empty ones at the end.
constexpr std::array<std::string_view, kMonumentValueCount> kNames = {
    "None",       "Monument01", "Monument02", "Monument03", "Monument04", "Monument05", "Monument06",
    "Monument07", "Monument08", "Monument09", "Monument10", "Monument11", "Monument12", "Monument13",
    "Monument14", "Monument15", "Monument16", "Monument17", "Monument18", "Monument19", "Monument20",
    "Monument21", "Monument22", "Monument23", "Monument24",
};

} // namespace

std::string_view ToString(Monuments monument) noexcept {
  return util::NameByValue(std::span(kNames), monument);
}

template <> std::optional<Monuments> TryParse<Monuments>(std::string_view name) noexcept {
  return util::ParseByName<Monuments>(std::span(kNames), name);
}

const std::array<Monuments, kMonumentValueCount>& AllMonuments() noexcept {
  static constexpr std::array<Monuments, kMonumentValueCount> all = [] {
    std::array<Monuments, kMonumentValueCount> values{};
    for (int i = 0; i < kMonumentValueCount; ++i) {
      values[static_cast<std::size_t>(i)] = static_cast<Monuments>(i);
    }
    return values;
  }();
  return all;
}

const std::array<Monuments, 23>& CataloguedMonuments() noexcept {
  static constexpr std::array<Monuments, 23> catalogued = [] {
    std::array<Monuments, 23> values{};
    std::size_t next = 0;
    // Starts at 1 to leave out None. Skipping one more of the 24 remaining values fills the 23
    // places exactly, and the separate write index closes the gap, so Monument04 lands at index 2.
    for (int i = 1; i < kMonumentValueCount; ++i) {
      if (i != static_cast<int>(Monuments::Monument03)) {
        values[next++] = static_cast<Monuments>(i);
      }
    }
    return values;
  }();
  return catalogued;
}

std::string ContentLabelOf(Monuments monument) {
  std::string label(ToString(monument));
  for (char& c : label) {
    // The cast to unsigned char is needed because tolower is undefined for negative values other
    // than EOF.
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return label;
}

} // namespace velmora
