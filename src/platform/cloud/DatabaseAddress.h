#pragma once

#include <string>

namespace velmora::cloud {

// The address with any password masked, fit for messages and logs.
std::string RedactAddress(const std::string& address);

} // namespace velmora::cloud
