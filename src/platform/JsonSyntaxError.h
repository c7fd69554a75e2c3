#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace velmora::platform {

// A parse error as a person reads it: "JSON syntax error at line 2, column 13: unexpected '}'; expected
// ...", without the parser's own tags and with the place said once.
std::string DescribeJsonSyntaxError(const nlohmann::json::parse_error& error);

} // namespace velmora::platform
