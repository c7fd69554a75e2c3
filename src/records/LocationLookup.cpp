/*
 * Runs up to two blocking requests on a worker thread and hands the outcome to continuations.
 * Lookup turns the echoed address into a cached location or a geolocation answer, which
 * ParseLocation reads field by field. The worker and Then meet in the Shared state, under its
 * mutex. Continuations registered before the end are posted to the dispatcher, and later ones run
 * directly in Then.
 */
#include "records/LocationLookup.h"

#include "platform/HttpClient.h"
#include "platform/InputLimits.h"
#include "platform/MainThreadDispatcher.h"
#include "records/ServiceAddress.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <mutex>
#include <string_view>
#include <utility>
#include <vector>

namespace velmora {

namespace {

using namespace std::chrono_literals;

// Set on the two requests separately, so it does not bound the lookup as a whole.
constexpr auto LookupTimeout = 10s;

std::string_view Trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) {
    return {};
  }
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// The echoed text goes into a request path, so only the characters of an IPv4 or IPv6 address pass.
bool IsAddressText(std::string_view text) {
  return !text.empty() && text.size() <= 45 && std::all_of(text.begin(), text.end(), [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F') || c == '.' || c == ':';
  });
}

// With a response the status is the reason, such as "HTTP 503"; without one, the transport result
// and its message are.
std::string Describe(const platform::HttpResult& result) {
  if (result.HasResponse()) {
    return "HTTP " + std::to_string(result.response.status);
  }
  return std::string(platform::ToString(result.transport)) + " (" + result.errorMessage + ")";
}

} // namespace

std::optional<Location> ParseLocation(std::string_view text) {
  std::string wrong;
  const auto parsed = platform::ParseJsonInput(text, platform::limits::kLocationAnswer, wrong);
  if (!parsed || !parsed->is_object()) {
    return std::nullopt;
  }
  const nlohmann::json& json = *parsed;
  Location location;
  // A missing or mistyped field leaves its member at the default, so one bad field does not reject
  // the whole record.
  const auto readText = [&json](const char* name, std::optional<std::string>& member) {
    if (const auto it = json.find(name); it != json.end() && it->is_string()) {
      member = it->get<std::string>();
    }
  };
  const auto readNumber = [&json](const char* name, float& member) {
    // A coordinate beyond any float is no coordinate; converting it would be undefined.
    if (const auto it = json.find(name);
        it != json.end() && it->is_number() && std::abs(it->get<double>()) <= 360.0) {
      member = it->get<float>();
    }
  };
  readText("query", location.query);
  readText("status", location.status);
  readText("country", location.country);
  readText("countryCode", location.countryCode);
  readText("region", location.region);
  readText("regionName", location.regionName);
  readText("city", location.city);
  readText("zip", location.zip);
  readNumber("lat", location.lat);
  readNumber("lon", location.lon);
  readText("timezone", location.timezone);
  readText("isp", location.isp);
  readText("org", location.org);
  return location;
}

namespace {

// The stop token lets the destructor's stop request reach a send that is blocking the worker.
platform::HttpRequest GetRequest(std::string url, std::stop_token stop) {
  platform::HttpRequest request;
  request.url = std::move(url);
  request.timeout = LookupTimeout;
  request.maxResponseBytes = 64 * 1024;
  request.stopToken = std::move(stop);
  return request;
}

LocationOutcome Failed(std::string why) { return {std::nullopt, std::move(why)}; }

LocationOutcome Lookup(platform::HttpClient& http, LocationCache& cache, const std::string& ipEchoUrl,
                       const std::string& geolocationUrl, const std::stop_token& stop) {
  if (ipEchoUrl.empty()) {
    return Failed("IP-echo service not configured");
  }
  const auto echo = http.SendBlocking(GetRequest(ipEchoUrl, stop));
  if (!echo.IsSuccess()) {
    return Failed("IP-echo request failed: " + Describe(echo));
  }
  const std::string_view address = Trim(echo.response.body);
  if (!IsAddressText(address)) {
    return Failed("IP-echo service answered no IP address");
  }
  // The echo request comes first even when a location is cached, so a failed echo gives no
  // location. With one cached, the geolocation address may be empty.
  if (auto cached = cache.Find(LocationCache::LocationKey)) {
    return {std::move(cached), {}};
  }
  if (geolocationUrl.empty()) {
    return Failed("geolocation service not configured");
  }
  const auto answer =
      http.SendBlocking(GetRequest(JoinAddress(geolocationUrl, "json/" + std::string(address)), stop));
  if (!answer.IsSuccess()) {
    return Failed("geolocation request failed: " + Describe(answer));
  }
  auto location = ParseLocation(answer.response.body);
  if (!location) {
    return Failed("geolocation service answered no location record");
  }
  // A concurrent lookup may have stored its location first; returning the held value makes both
  // report the same one.
  return {cache.AddIfAbsent(LocationCache::LocationKey, std::move(*location)), {}};
}

} // namespace

// The mutex guards both members. Once outcome is set it does not change, and nothing more is added
// to waiting.
struct LocationLookup::Shared {
  std::mutex mutex;
  std::optional<LocationOutcome> outcome;
  std::vector<Continuation> waiting;
};

LocationLookup::LocationLookup(platform::HttpClient& http, platform::MainThreadDispatcher& dispatcher,
                               std::string ipEchoUrl, std::string geolocationUrl, LocationCache& cache)
    : shared_(std::make_shared<Shared>()) {
  // The worker captures the shared state instead of this, so it can finish even after the
  // destructor has detached it.
  worker_ = std::jthread([&http, &dispatcher, &cache, shared = shared_, ipEchoUrl = std::move(ipEchoUrl),
                          geolocationUrl = std::move(geolocationUrl)](std::stop_token stop) {
    LocationOutcome outcome = Lookup(http, cache, ipEchoUrl, geolocationUrl, stop);
    std::vector<Continuation> waiting;
    {
      std::lock_guard lock(shared->mutex);
      shared->outcome = outcome;
      // Storing the outcome and taking the queue under one lock leaves no gap in which a
      // continuation could be queued and then forgotten.
      waiting.swap(shared->waiting);
    }
    for (auto& continuation : waiting) {
      // Posting happens outside the lock, and the task owns a copy of the outcome, so it does not
      // depend on the worker still running.
      dispatcher.Post([continuation = std::move(continuation), outcome] { continuation(outcome); });
    }
  });
}

LocationLookup::~LocationLookup() {
  if (!worker_.joinable()) {
    return;
  }
  // A continuation that held the last owner may be dropped on the worker itself; it cannot join itself.
  if (worker_.get_id() == std::this_thread::get_id()) {
    worker_.detach();
    return;
  }
  // The worker uses the client and the dispatcher by reference, so it has to end before the owner
  // may destroy them.
  worker_.request_stop();
  worker_.join();
}

void LocationLookup::Then(Continuation continuation) {
  std::optional<LocationOutcome> outcome;
  {
    std::lock_guard lock(shared_->mutex);
    if (!shared_->outcome) {
      shared_->waiting.push_back(std::move(continuation));
      return;
    }
    outcome = shared_->outcome;
  }
  // Called on a copy after the lock is released, so the continuation may itself call Then without
  // a deadlock.
  continuation(*outcome);
}

} // namespace velmora
