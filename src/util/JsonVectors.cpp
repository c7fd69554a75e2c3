/*
 * Turns JSON properties into floats, ints, bools and glm vectors. The keyed readers fall back only
 * when the key is absent; a key that is present with null or the wrong type throws. Vectors and
 * colours go through ReadNumbers, which checks the shape first and then fills a small float buffer
 * owned by the caller.
 */
#include "util/JsonVectors.h"

#include "util/JsonNumbers.h"

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>

namespace velmora::util {

namespace {

// Reads `count` numbers of an array into out; throws with the key's name when the shape is wrong.
void ReadNumbers(const nlohmann::json& value, const std::string& what, std::size_t minCount,
                 std::size_t maxCount, float* out) {
  // out must have room for maxCount floats, because this size check is the only bound on the
  // writes below.
  if (!value.is_array() || value.size() < minCount || value.size() > maxCount)
    throw std::invalid_argument("\"" + what + "\" must be an array of " + std::to_string(minCount) +
                                (minCount == maxCount ? "" : " to " + std::to_string(maxCount)) + " numbers");
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (!value[i].is_number())
      throw std::invalid_argument("\"" + what + "\" must hold numbers only");
    out[i] = value[i].get<float>();
  }
}

} // namespace

glm::vec2 JsonVec2(const nlohmann::json& node, const char* key, glm::vec2 fallback) {
  const auto it = node.find(key);
  return it == node.end() ? fallback : JsonPair(*it, key);
}

glm::vec2 JsonPair(const nlohmann::json& value, const char* what) {
  float v[2] = {};
  ReadNumbers(value, what, 2, 2, v);
  return {v[0], v[1]};
}

glm::vec3 JsonVec3(const nlohmann::json& node, const char* key, glm::vec3 fallback) {
  const auto it = node.find(key);
  return it == node.end() ? fallback : JsonTriple(*it, key);
}

glm::vec3 JsonTriple(const nlohmann::json& value, const char* what) {
  float v[3] = {};
  ReadNumbers(value, what, 3, 3, v);
  return {v[0], v[1], v[2]};
}

glm::vec4 JsonColor(const nlohmann::json& value) {
  // ReadNumbers writes only the entries that exist, so [1, 0, 0] keeps the preset 1 in v[3], while
  // [1, 0, 0, 0.5] replaces it.
  float v[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  ReadNumbers(value, "colour", 3, 4, v);
  return {v[0], v[1], v[2], v[3]};
}

float JsonFloat(const nlohmann::json& node, const char* key, float fallback) {
  const auto it = node.find(key);
  if (it == node.end())
    return fallback;
  if (!it->is_number())
    throw std::invalid_argument(std::string("\"") + key + "\" must be a number");
  return it->get<float>();
}

int JsonInt(const nlohmann::json& node, const char* key, int fallback) {
  const auto it = node.find(key);
  if (it == node.end())
    return fallback;
  // IntegerIn refuses floats even when they are whole, so 3.0 throws, as does 3000000000, which is
  // beyond the int range.
  const auto value = IntegerIn<int>(*it);
  if (!value)
    throw std::invalid_argument(std::string("\"") + key + "\" must be a 32-bit integer");
  return *value;
}

bool JsonBool(const nlohmann::json& node, const char* key, bool fallback) {
  const auto it = node.find(key);
  if (it == node.end())
    return fallback;
  if (!it->is_boolean())
    throw std::invalid_argument(std::string("\"") + key + "\" must be true or false");
  return it->get<bool>();
}

} // namespace velmora::util
