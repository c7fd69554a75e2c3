#pragma once

#include "platform/HttpClient.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace velmora {

// One learning-record statement a run posted and the store's answer.
struct SentStatement {
  std::string verb;          // the statement's verb id
  std::optional<int> status; // the HTTP status; empty until answered, or when no answer came
  bool answered = false;     // the exchange ended (with a response or a transport failure)
};

// Passes every exchange on to the device's HTTP client and notes the statements posted to the store's
// statements resource, so the run can tell what it sent and how the store answered. Requests and
// answers are not altered; credentials are not kept. Send and its completions run on the main thread.
class StatementTap final : public platform::HttpClient {
public:
  explicit StatementTap(platform::HttpClient& inner) : inner_(inner) {}

  void Send(platform::HttpRequest request, Completion completion) override;
  platform::HttpResult SendBlocking(platform::HttpRequest request) override;

  const std::vector<SentStatement>& Statements() const { return *statements_; }
  std::size_t Unanswered() const;

private:
  platform::HttpClient& inner_;
  std::shared_ptr<std::vector<SentStatement>> statements_ = std::make_shared<std::vector<SentStatement>>();
};

} // namespace velmora
