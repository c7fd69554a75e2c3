/*
 * Looks up, converts, stores and removes named shader values. The getters try the requested kind
 * first, then the other number kind, and otherwise return the fallback. Set and RemoveProperty are
 * where the revision moves on, so writes have to go through them to be noticed.
 */
#include "engine/render/ShaderProperties.h"

namespace velmora::engine {

float ShaderProperties::GetFloat(std::string_view name, float fallback) const {
  const auto it = values_.find(name);
  if (it == values_.end())
    return fallback;
  if (const float* f = std::get_if<float>(&it->second))
    return *f;
  if (const int* i = std::get_if<int>(&it->second))
    return static_cast<float>(*i);
  return fallback;
}

int ShaderProperties::GetInt(std::string_view name, int fallback) const {
  const auto it = values_.find(name);
  if (it == values_.end())
    return fallback;
  if (const int* i = std::get_if<int>(&it->second))
    return *i;
  // The cast drops the fraction towards zero: 2.9 gives 2 and -2.9 gives -2.
  if (const float* f = std::get_if<float>(&it->second))
    return static_cast<int>(*f);
  return fallback;
}

glm::vec4 ShaderProperties::GetColor(std::string_view name, glm::vec4 fallback) const {
  const auto it = values_.find(name);
  if (it == values_.end())
    return fallback;
  if (const glm::vec4* v = std::get_if<glm::vec4>(&it->second))
    return *v;
  return fallback;
}

bool ShaderProperties::RemoveProperty(std::string_view name) {
  const auto it = values_.find(name);
  if (it == values_.end())
    return false;
  // Only an actual removal raises the revision; an unknown name returned earlier.
  values_.erase(it);
  ++revision_;
  return true;
}

// The string key is built only for a new name. The revision rises even when the stored value
// equals the new one.
void ShaderProperties::Set(std::string_view name, ShaderValue value) {
  const auto it = values_.find(name);
  if (it == values_.end())
    values_.emplace(std::string(name), value);
  else
    it->second = value;
  ++revision_;
}

} // namespace velmora::engine
