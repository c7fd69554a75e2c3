#pragma once

#include "records/Location.h"
#include "records/LocationCache.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

namespace velmora::platform {
class HttpClient;
class MainThreadDispatcher;
} // namespace velmora::platform

namespace velmora {

// Reads the geolocation service's answer: nullopt when it is not a JSON object (within the size and depth
// limits of an answer); fields of the wrong type, and coordinates beyond ±360, are left out.
std::optional<Location> ParseLocation(std::string_view text);

struct LocationOutcome {
  std::optional<Location> location;
  std::string error; // why there is no location
};

// Finds the learner's approximate location on a worker thread, started at construction: the IP-echo
// service names the public IP address, then the cached location is used or the geolocation service is
// asked and its answer cached. Destruction cancels the requests and waits for the thread (briefly).
// The client and the dispatcher must outlive the lookup.
class LocationLookup {
public:
  using Continuation = std::function<void(const LocationOutcome&)>;

  LocationLookup(platform::HttpClient& http, platform::MainThreadDispatcher& dispatcher,
                 std::string ipEchoUrl, std::string geolocationUrl,
                 LocationCache& cache = LocationCache::Shared());
  ~LocationLookup();
  LocationLookup(const LocationLookup&) = delete;
  LocationLookup& operator=(const LocationLookup&) = delete;

  // Runs the continuation on the main thread once the lookup has ended: at once when it already has
  // (call this from the main thread), otherwise posted through the dispatcher.
  void Then(Continuation continuation);

private:
  struct Shared;
  std::shared_ptr<Shared> shared_;
  std::jthread worker_;
};

} // namespace velmora
