#pragma once

#include <string>

namespace velmora {

namespace platform {
class Random;
}

// A new random GUID (version 4) in its standard text form: 32 lower-case hexadecimal digits in groups
// of 8-4-4-4-12 separated by hyphens.
std::string NewGuid();
// The same, drawn from the device's generator.
std::string NewGuid(platform::Random& random);

} // namespace velmora
