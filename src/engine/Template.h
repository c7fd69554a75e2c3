#pragma once

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace velmora::engine {

class SceneObject;
class World;

// A recipe for an object tree, instantiated at run time: either data (the JSON template format of
// content/, see content/README.md) or code (a function that builds the tree under a fresh root object).
class Template {
public:
  using Builder = std::function<void(SceneObject& root)>;

  Template();
  Template(const Template&);
  Template& operator=(const Template&);
  Template(Template&&) noexcept;
  Template& operator=(Template&&) noexcept;
  ~Template();

  // Data template; `folder` resolves the relative paths its components name.
  static Template FromJson(const nlohmann::json& data, std::filesystem::path folder = {});
  // Reads a template file. Returns an empty template and sets `error` when the file is missing, is not
  // JSON within the template limits, or holds a field of the wrong type (named by CheckData).
  static Template FromFile(const std::filesystem::path& file, std::string* error);
  // The first field of a data template that has the wrong type ("children[0].position: expected three
  // numbers"), or empty when the whole tree reads.
  static std::string CheckData(const nlohmann::json& data);
  static Template FromCode(std::string rootName, Builder builder);

  bool Empty() const;
  const std::string& Name() const { return name_; }

  // Builds the whole tree; the root's creation steps run during the call. Returns nullptr when empty.
  SceneObject* Instantiate(World& world, SceneObject* parent = nullptr) const;

private:
  std::string name_;
  std::shared_ptr<const nlohmann::json> data_;
  std::filesystem::path folder_;
  Builder builder_;
};

} // namespace velmora::engine
