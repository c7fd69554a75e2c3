/*
 * Wraps a statement text in an authenticated JSON POST and hands it to the HTTP client, which
 * reports the outcome through the caller's completion.
 */
#include "records/Sender.h"

#include "records/ServiceAddress.h"

#include <utility>

namespace velmora {

Sender::Sender(platform::HttpClient& http, std::string lrsUrl, std::string lrsKey, std::string lrsSecret)
    : http_(http), LRSUrl(std::move(lrsUrl)), LRSKey(std::move(lrsKey)), LRSSecret(std::move(lrsSecret)) {}

void Sender::SendStatement(std::string statement, platform::HttpClient::Completion done) const {
  if (!IsEnabled()) {
    return;
  }
  platform::HttpRequest request;
  request.method = platform::HttpMethod::Post;
  // JoinAddress absorbs trailing slashes of the store address, and the URL then ends in the
  // resource path that StatementTap matches on.
  request.url = JoinAddress(LRSUrl, StatementsResource);
  request.headers = {{"Accept", "application/json"},
                     {"Content-Type", "application/json"},
                     {"X-Experience-API-Version", std::string(ApiVersion)}};
  request.body = std::move(statement);
  request.basicAuth = platform::HttpBasicAuth{LRSKey, LRSSecret};
  http_.Send(std::move(request), std::move(done));
}

} // namespace velmora
