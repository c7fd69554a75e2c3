#pragma once

#include <nlohmann/json.hpp>

namespace velmora::runner {

// The type a field of a scenario file must have.
enum class FieldKind {
  Number,
  Integer,
  Bool,
  String,
  Object,
  Array,
  Target,      // an element {"view", "element"} or a point [x, y]
  TouchFrames, // an array of frames, each an array of touches
  Texts,       // a string, or a non-empty array of strings
  Any
};

// Whether the value has the kind's JSON type (the parts of a target or a frame are checked apart).
bool Matches(const nlohmann::json& value, FieldKind kind);

// "a number", "an array" ...: what a message says a field must be.
const char* Describe(FieldKind kind);

} // namespace velmora::runner
