#pragma once

#include <nlohmann/json_fwd.hpp>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace velmora::util {

// Vector properties of component entries in data templates. A missing key gives the fallback; a key
// that is present but not an array of numbers of the right length throws std::invalid_argument, so the
// template reports the broken component instead of building it with made-up values.
glm::vec2 JsonVec2(const nlohmann::json& node, const char* key, glm::vec2 fallback);
// One [a, b] value, e.g. an entry of a list; `what` names it in the error.
glm::vec2 JsonPair(const nlohmann::json& value, const char* what);
glm::vec3 JsonVec3(const nlohmann::json& node, const char* key, glm::vec3 fallback);
glm::vec3 JsonTriple(const nlohmann::json& value, const char* what);
// Colours: [r, g, b] or [r, g, b, a] (alpha 1 when left out).
glm::vec4 JsonColor(const nlohmann::json& value);
// A number property; a present value that is not a number throws std::invalid_argument.
float JsonFloat(const nlohmann::json& node, const char* key, float fallback);
int JsonInt(const nlohmann::json& node, const char* key, int fallback);
bool JsonBool(const nlohmann::json& node, const char* key, bool fallback);

} // namespace velmora::util
