/*
 * Looks up a component factory by exact type name, giving null when none is registered.
 */
#include "engine/ComponentRegistry.h"

namespace velmora::engine {

const ComponentRegistry::Factory* ComponentRegistry::Find(const std::string& typeName) const {
  const auto it = factories_.find(typeName);
  return it == factories_.end() ? nullptr : &it->second;
}

} // namespace velmora::engine
