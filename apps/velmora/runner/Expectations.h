#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace velmora::runner {

// Checks `{"<json pointer>": value or matcher, ...}` against a state snapshot. A plain value must equal
// what the pointer finds; matchers: approx (with tol), contains, absent, gt, lt, count.
// Returns true when all hold; otherwise false and a message naming the pointer, what was expected and
// what was found.
bool CheckExpectations(const nlohmann::json& expectations, const nlohmann::json& snapshot,
                       std::string& failure);

} // namespace velmora::runner
