/*
 * Tests a JSON value against a kind from the scenario format and gives the wording for the error
 * when it does not fit; a new kind needs a case in both switches.
 */
#include "FieldKind.h"

#include "util/JsonNumbers.h"
#include <algorithm>

namespace velmora::runner {

bool Matches(const nlohmann::json& value, FieldKind kind) {
  switch (kind) {
  case FieldKind::Number: return value.is_number();
  // Within 32 bits: a larger count or index is a mistake, and would be narrowed where it is used.
  case FieldKind::Integer: return util::IntegerIn<int>(value).has_value();
  case FieldKind::Bool: return value.is_boolean();
  case FieldKind::String: return value.is_string();
  case FieldKind::Object: return value.is_object();
  case FieldKind::Array: return value.is_array();
  // The length is fixed here so that code reading a point can index entries 0 and 1 without a
  // further test.
  case FieldKind::Target: return value.is_object() || (value.is_array() && value.size() == 2);
  case FieldKind::TouchFrames: return value.is_array();
  case FieldKind::Texts:
    // The empty array has to be excluded by hand, since all_of is true for an empty range.
    return value.is_string() || (value.is_array() && !value.empty() &&
                                 std::all_of(value.begin(), value.end(),
                                             [](const nlohmann::json& text) { return text.is_string(); }));
  case FieldKind::Any: return true;
  }
  // Reached just for a value that is no enumerator.
  return false;
}

const char* Describe(FieldKind kind) {
  switch (kind) {
  case FieldKind::Number: return "a number";
  case FieldKind::Integer: return "an integer";
  case FieldKind::Bool: return "true or false";
  case FieldKind::String: return "a string";
  case FieldKind::Object: return "an object";
  case FieldKind::Array: return "an array";
  case FieldKind::Target: return "an element {\"view\", \"element\"} or a point [x, y]";
  case FieldKind::TouchFrames: return "an array of frames";
  case FieldKind::Texts: return "a string or a non-empty array of strings";
  case FieldKind::Any: return "a value";
  }
  return "a value";
}

} // namespace velmora::runner
