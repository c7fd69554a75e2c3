#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace velmora {

struct AgentAccount {
  std::optional<std::string> homePage;
  std::optional<std::string> name;
};

// A learner or an authority. Identified by exactly one of mbox, mbox_sha1sum or account.
struct Agent {
  static constexpr std::string_view objectType = "Agent";

  std::optional<std::string> name;
  std::optional<std::string> mbox;
  std::optional<std::string> mbox_sha1sum;
  std::optional<AgentAccount> account;
};

} // namespace velmora
