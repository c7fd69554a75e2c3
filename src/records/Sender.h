#pragma once

#include "platform/HttpClient.h"

#include <string>
#include <string_view>

namespace velmora {

// Posts statement texts to the learning record store with basic authentication.
class Sender {
public:
  static constexpr std::string_view StatementsResource = "/xapi/statements";
  static constexpr std::string_view ApiVersion = "1.0.1";

  Sender(platform::HttpClient& http, std::string lrsUrl, std::string lrsKey, std::string lrsSecret);

  // An empty store address turns the store off.
  bool IsEnabled() const { return !LRSUrl.empty(); }

  // Posts one statement. `done` runs on the main thread with the store's answer, whatever its status,
  // or the transport failure. With the store off nothing is sent and `done` never runs.
  void SendStatement(std::string statement, platform::HttpClient::Completion done) const;

private:
  platform::HttpClient& http_;
  std::string LRSUrl;
  std::string LRSKey;    // credential: never logged
  std::string LRSSecret; // credential: never logged
};

} // namespace velmora
