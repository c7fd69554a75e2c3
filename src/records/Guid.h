#pragma once

#include <string>

namespace velmora {

// A new random GUID (version 4) in its standard text form: 32 lower-case hexadecimal digits in groups
// of 8-4-4-4-12 separated by hyphens.
std::string NewGuid();

} // namespace velmora
