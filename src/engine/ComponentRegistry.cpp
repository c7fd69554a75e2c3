/*
 * Resolves template asset paths against their folder and finds component factories by type name.
 */
#include "engine/ComponentRegistry.h"

#include <stdexcept>

namespace velmora::engine {

std::string TemplateContext::AssetPath(const std::string& path) const {
  if (path.empty())
    return path;
  const std::filesystem::path relative(path);
  if (relative.is_absolute())
    throw std::runtime_error("sprite path \"" + path + "\" must be relative");
  // Checked part by part: "a/../b.png" is refused although it stays inside, "a..b.png" passes.
  for (const auto& part : relative)
    if (part == "..")
      throw std::runtime_error("sprite path \"" + path + "\" leaves its folder");
  return folder.empty() ? path : (folder / relative).generic_string();
}

// The pointer refers to the map's own entry, so registering the name again replaces the factory
// behind it.
const ComponentRegistry::Factory* ComponentRegistry::Find(const std::string& typeName) const {
  const auto it = factories_.find(typeName);
  return it == factories_.end() ? nullptr : &it->second;
}

} // namespace velmora::engine
