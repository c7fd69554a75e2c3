#pragma once

#include <glm/vec4.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace velmora::engine {

// One named shader value: a float, an int, or four floats (a colour or a vector).
using ShaderValue = std::variant<float, int, glm::vec4>;

// Named shader values, as materials and the per-world globals carry them. A name holds one value of one
// kind; setting it with another kind replaces it. Reading a float as an int truncates and an int as a float
// converts; a missing name (or a four-float value read as a number, or the reverse) gives the fallback.
class ShaderProperties {
public:
  bool HasProperty(std::string_view name) const { return values_.find(name) != values_.end(); }
  bool HasFloat(std::string_view name) const { return Holds<float>(name); }
  bool HasInt(std::string_view name) const { return Holds<int>(name); }
  // Colours and vectors are both four floats.
  bool HasColor(std::string_view name) const { return Holds<glm::vec4>(name); }
  bool HasVector(std::string_view name) const { return Holds<glm::vec4>(name); }

  float GetFloat(std::string_view name, float fallback = 0.0f) const;
  int GetInt(std::string_view name, int fallback = 0) const;
  glm::vec4 GetColor(std::string_view name, glm::vec4 fallback = glm::vec4(0.0f)) const;
  glm::vec4 GetVector(std::string_view name, glm::vec4 fallback = glm::vec4(0.0f)) const {
    return GetColor(name, fallback);
  }

  void SetFloat(std::string_view name, float value) { Set(name, value); }
  void SetInt(std::string_view name, int value) { Set(name, value); }
  void SetColor(std::string_view name, const glm::vec4& value) { Set(name, value); }
  void SetVector(std::string_view name, const glm::vec4& value) { Set(name, value); }
  // Returns whether the name was there.
  bool RemoveProperty(std::string_view name);

  const std::map<std::string, ShaderValue, std::less<>>& Properties() const { return values_; }
  // Grows with every change, so a drawing back end knows when to upload again.
  std::uint64_t Revision() const { return revision_; }

private:
  template <class T> bool Holds(std::string_view name) const {
    const auto it = values_.find(name);
    return it != values_.end() && std::holds_alternative<T>(it->second);
  }
  void Set(std::string_view name, ShaderValue value);

  std::map<std::string, ShaderValue, std::less<>> values_;
  std::uint64_t revision_ = 0;
};

} // namespace velmora::engine
