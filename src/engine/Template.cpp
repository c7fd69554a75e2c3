#include "engine/Template.h"

#include "engine/ComponentRegistry.h"
#include "engine/World.h"
#include "platform/Log.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace velmora::engine {

namespace {

glm::vec3 ReadVec3(const nlohmann::json& node, const char* key, glm::vec3 fallback) {
  const auto it = node.find(key);
  if (it == node.end() || !it->is_array() || it->size() != 3)
    return fallback;
  return {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
}

SceneObject& Build(World& world, const nlohmann::json& node, SceneObject* parent,
                   const TemplateContext& context) {
  SceneObject& object = world.CreateObject(node.value("name", std::string("Object")), parent);
  object.SetTag(node.value("tag", std::string("Untagged")));
  Transform& transform = object.GetTransform();
  transform.SetLocalPosition(ReadVec3(node, "position", glm::vec3(0.0f)));
  transform.SetLocalEulerAngles(ReadVec3(node, "euler", glm::vec3(0.0f)));
  transform.SetLocalScale(ReadVec3(node, "scale", glm::vec3(1.0f)));
  // Inactive objects are built inactive so none of their components is enabled on the way.
  if (!node.value("active", true))
    object.SetActive(false);

  if (const auto components = node.find("components"); components != node.end() && components->is_array()) {
    for (const auto& entry : *components) {
      const std::string type = entry.value("type", std::string());
      const ComponentRegistry::Factory* factory = world.Components().Find(type);
      if (!factory) {
        if (world.Components().FirstReportOf(type))
          world.Log().Error("Template \"" + object.Name() + "\": unknown component type \"" + type +
                            "\" skipped");
        continue;
      }
      try {
        if (auto component = (*factory)(entry, context))
          world.AttachQuietly(object, std::move(component));
      } catch (const std::exception& e) {
        world.Log().Error("Template \"" + object.Name() + "\": component \"" + type +
                          "\" not built: " + e.what());
      }
    }
  }
  if (const auto children = node.find("children"); children != node.end() && children->is_array())
    for (const auto& child : *children)
      Build(world, child, &object, context);
  return object;
}

} // namespace

Template::Template() = default;
Template::Template(const Template&) = default;
Template& Template::operator=(const Template&) = default;
Template::Template(Template&&) noexcept = default;
Template& Template::operator=(Template&&) noexcept = default;
Template::~Template() = default;

Template Template::FromJson(const nlohmann::json& data, std::filesystem::path folder) {
  Template t;
  t.name_ = data.is_object() ? data.value("name", std::string("Object")) : std::string();
  t.data_ = std::make_shared<const nlohmann::json>(data);
  t.folder_ = std::move(folder);
  return t;
}

Template Template::FromFile(const std::filesystem::path& file, std::string* error) {
  std::ifstream in(file);
  if (!in) {
    if (error)
      *error = "cannot open template " + file.string();
    return {};
  }
  try {
    return FromJson(nlohmann::json::parse(in), file.parent_path());
  } catch (const nlohmann::json::exception& e) {
    if (error)
      *error = "template " + file.string() + " is not valid JSON: " + e.what();
    return {};
  }
}

Template Template::FromCode(std::string rootName, Builder builder) {
  Template t;
  t.name_ = std::move(rootName);
  t.builder_ = std::move(builder);
  return t;
}

bool Template::Empty() const { return !data_ && !builder_; }

SceneObject* Template::Instantiate(World& world, SceneObject* parent) const {
  if (builder_) {
    SceneObject& root = world.CreateObject(name_, parent);
    builder_(root);
    return &root;
  }
  if (!data_ || !data_->is_object())
    return nullptr;
  SceneObject& root = Build(world, *data_, parent, TemplateContext{folder_});
  world.AnnounceCreation(root);
  return &root;
}

} // namespace velmora::engine
