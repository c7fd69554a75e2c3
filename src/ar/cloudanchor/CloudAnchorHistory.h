#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

// One hosted anchor: the exhibit's value name, the id the service issued and when it was made
// (UTC, "2026-12-23T10:00:00Z").
struct CloudAnchorHistory {
  std::string Name;
  std::string Id;
  std::string SerializedTime;

  // The creation time; empty when SerializedTime is not a time of the form above.
  std::optional<std::chrono::system_clock::time_point> CreatedTime() const;

  static std::string SerializeTime(std::chrono::system_clock::time_point time);
};

// Every stored anchor, newest first once saved.
struct CloudAnchorHistoryCollection {
  std::vector<CloudAnchorHistory> Collection;

  // {"Collection": [{"Name": …, "Id": …, "SerializedTime": …}, …]}
  std::string ToJson() const;
  // Empty when the text is not such an object; `error` says why.
  static std::optional<CloudAnchorHistoryCollection> FromJson(std::string_view text, std::string& error);
};

} // namespace velmora
