#pragma once

#include <string>
#include <string_view>

namespace velmora {

// A resource path below a base address, with exactly one '/' between them.
std::string JoinAddress(std::string_view base, std::string_view path);

} // namespace velmora
