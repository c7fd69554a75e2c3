#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace velmora::runner {

// Checks `{"<json pointer>": value or matcher, ...}` against a state snapshot. A plain value must equal
// what the pointer finds; matchers: approx (with tol), contains, absent, gt, lt, count.
// Returns true when all hold; otherwise false and a message naming the pointer, what was expected and
// what was found. A pointer that does not start with "/" is a mistake of the scenario, and says so.
bool CheckExpectations(const nlohmann::json& expectations, const nlohmann::json& snapshot,
                       std::string& failure);

// The first pointer of the expectations that does not start with "/", as a message; empty when none.
std::string PointerMistake(const nlohmann::json& expectations);

// A time as people write it in messages: "300 s", "0.5 s".
std::string Seconds(double seconds);

} // namespace velmora::runner
