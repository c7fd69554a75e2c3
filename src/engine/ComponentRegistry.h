#pragma once

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

namespace velmora::engine {

class Component;
class SceneObject;

// Where a data template came from, so components can resolve the paths they name (models, images).
struct TemplateContext {
  std::filesystem::path folder;

  // A picture path of the template, resolved against its folder; a path that is absolute or leaves the
  // folder throws.
  std::string AssetPath(const std::string& path) const;
};

// Maps the component type names that data templates use to factories. A factory builds the component
// from its JSON properties; the object then adopts it (and runs its creation step).
class ComponentRegistry {
public:
  using Factory = std::function<std::unique_ptr<Component>(const nlohmann::json& properties,
                                                           const TemplateContext& context)>;

  void Register(const std::string& typeName, Factory factory) { factories_[typeName] = std::move(factory); }
  // Registers T built by T::FromJson(properties, context).
  template <class T> void Register(const std::string& typeName) {
    Register(typeName, [](const nlohmann::json& properties, const TemplateContext& context) {
      return T::FromJson(properties, context);
    });
  }
  const Factory* Find(const std::string& typeName) const;
  bool Contains(const std::string& typeName) const { return factories_.count(typeName) > 0; }

  // Unknown types are reported once per type name and world.
  bool FirstReportOf(const std::string& typeName) { return reportedUnknown_.insert(typeName).second; }

private:
  std::map<std::string, Factory> factories_;
  std::set<std::string> reportedUnknown_;
};

// Registers the engine's own component types (colliders, renderers, ...). Called by every new world.
void RegisterEngineComponents(ComponentRegistry& registry);

} // namespace velmora::engine
