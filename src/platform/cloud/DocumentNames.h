#pragma once

#include <string>
#include <string_view>

namespace velmora::platform {
class Random;
}

namespace velmora::cloud {

// Checks a collection name or document id: 1 to 1500 bytes, no '/', no NUL, not "." or "..".
// Returns the reason it is refused, or an empty text.
std::string CheckDocumentName(std::string_view what, std::string_view name);

// Checks a top-level field name for Update: 1 to 1500 bytes without NUL.
std::string CheckFieldName(std::string_view field);

// A fresh document id: 20 letters and digits from the system's random source.
std::string GenerateDocumentId();
// The same from the device's generator.
std::string GenerateDocumentId(platform::Random& random);

} // namespace velmora::cloud
