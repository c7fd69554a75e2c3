#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

// One figure of the figure-list service: the new texts of the catalogue records whose Id is `id`.
struct FigureData {
  std::int32_t id = 0;
  std::string title;
  std::string date;
  std::string location;
  std::string description;
};

// The figure-list service's answer: {"body": [figure...], "count": n}; "count" is not used.
struct FiguresSlim {
  std::vector<FigureData> body;
  int count = 0;
};

// Reads a response text. A text that is not a figure list (not JSON, no "body" array, or a figure
// without an integer "id" and its four texts) gives nothing and says why, so that no record is touched
// by half a list.
std::optional<FiguresSlim> ReadFiguresSlim(std::string_view text, std::string& error);

} // namespace velmora
