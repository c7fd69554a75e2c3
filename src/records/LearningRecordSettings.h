#pragma once

#include <string>

namespace velmora {

// Deployment settings of the learning records. An empty address turns its service off: no request is
// made to it. lrsKey and lrsSecret are credentials: never log them.
struct LearningRecordSettings {
  std::string lrsUrl;         // base address of the learning record store
  std::string lrsKey;         // user name of the store's basic authentication
  std::string lrsSecret;      // password of the store's basic authentication
  std::string homePage;       // the product home page (identity written by the analytics set-up)
  std::string ipEchoUrl;      // answers a GET with the caller's public IP address as text
  std::string geolocationUrl; // answers "json/{ip}" with the IP's location
};

} // namespace velmora
