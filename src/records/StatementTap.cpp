/*
 * Sits in front of another HTTP client and keeps a list of the statement posts that pass through.
 * Send adds an entry before forwarding, and the wrapped completion fills in the outcome before it
 * calls the caller's own. The list is shared with those completions, so they can still run after
 * the tap is gone.
 */
#include "records/StatementTap.h"

#include "records/Sender.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <utility>

namespace velmora {
namespace {

bool IsStatementPost(const platform::HttpRequest& request) {
  const std::string_view url = request.url;
  const std::string_view resource = Sender::StatementsResource;
  // The size check must come first: for a URL shorter than the resource the subtraction would wrap
  // and substr would throw.
  return request.method == platform::HttpMethod::Post && url.size() >= resource.size() &&
         url.substr(url.size() - resource.size()) == resource;
}

std::string VerbOf(const std::string& statement) {
  // Parsing with exceptions off turns malformed text into a non-object, so the verb is noted as
  // empty and the request still goes out.
  const auto json = nlohmann::json::parse(statement, nullptr, false);
  if (!json.is_object())
    return {};
  const auto verb = json.find("verb");
  if (verb == json.end() || !verb->is_object())
    return {};
  const auto id = verb->find("id");
  return id != verb->end() && id->is_string() ? id->get<std::string>() : std::string();
}

} // namespace

void StatementTap::Send(platform::HttpRequest request, Completion completion) {
  if (!IsStatementPost(request)) {
    inner_.Send(std::move(request), std::move(completion));
    return;
  }
  // An index stays valid when later sends make the vector reallocate, where a reference would
  // dangle. Entries must therefore not be removed or reordered.
  const std::size_t index = statements_->size();
  statements_->push_back({VerbOf(request.body), std::nullopt, false});
  inner_.Send(std::move(request), [statements = statements_, index,
                                   completion = std::move(completion)](const platform::HttpResult& result) {
    SentStatement& sent = (*statements)[index];
    sent.answered = true;
    if (result.HasResponse())
      sent.status = result.response.status;
    if (completion)
      completion(result);
  });
}

// Blocking requests are passed on without being noted.
platform::HttpResult StatementTap::SendBlocking(platform::HttpRequest request) {
  return inner_.SendBlocking(std::move(request));
}

std::size_t StatementTap::Unanswered() const {
  return static_cast<std::size_t>(std::count_if(statements_->begin(), statements_->end(),
                                                [](const SentStatement& s) { return !s.answered; }));
}

} // namespace velmora
