/*
 * Creates object trees either from JSON or from a builder function. FromFile reads and checks a
 * file before passing its data to FromJson, while FromCode stores only a name and a function.
 * Instantiate picks the route: a builder fills a fresh root itself, whereas data goes through the
 * recursive Build, which makes objects and attaches components, followed by one AnnounceCreation
 * for the finished tree. The text readers fall back to defaults, so Build also copes with data
 * that was never checked.
 */
#include "engine/Template.h"

#include "engine/ComponentRegistry.h"
#include "engine/World.h"
#include "platform/InputLimits.h"
#include "platform/Log.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace velmora::engine {

namespace {

// Integers count as numbers, so [0, 1, 0] passes; a list of any other length does not.
bool IsVec3(const nlohmann::json& value) {
  return value.is_array() && value.size() == 3 && value[0].is_number() && value[1].is_number() &&
         value[2].is_number();
}

// A missing key and a malformed value both give the fallback, so the caller cannot tell them
// apart.
glm::vec3 ReadVec3(const nlohmann::json& node, const char* key, glm::vec3 fallback) {
  const auto it = node.find(key);
  if (it == node.end() || !IsVec3(*it))
    return fallback;
  return {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
}

std::string Text(const nlohmann::json& node, const char* key, const char* fallback) {
  const auto it = node.find(key);
  return it != node.end() && it->is_string() ? it->get<std::string>() : std::string(fallback);
}

// The first field of the object tree at `node` that the builder could not read, as "children[1].position:
// ...", or empty when every field has its type.
std::string FirstWrongField(const nlohmann::json& node, const std::string& path) {
  // Prefix for field names: empty at the root, so the message starts with "position", and
  // "children[0]." one level down.
  const std::string at = path.empty() ? std::string() : path + ".";
  if (!node.is_object())
    return (path.empty() ? std::string("the template") : path) + ": expected an object";
  // These keys are optional; only a present value of the wrong type is reported.
  for (const char* key : {"name", "tag"})
    if (const auto it = node.find(key); it != node.end() && !it->is_string())
      return at + key + ": expected a string";
  for (const char* key : {"position", "euler", "scale"})
    if (const auto it = node.find(key); it != node.end() && !IsVec3(*it))
      return at + key + ": expected three numbers";
  if (const auto it = node.find("active"); it != node.end() && !it->is_boolean())
    return at + "active: expected true or false";
  if (const auto components = node.find("components"); components != node.end()) {
    if (!components->is_array())
      return at + "components: expected a list";
    for (std::size_t i = 0; i < components->size(); ++i) {
      const nlohmann::json& entry = (*components)[i];
      const std::string place = at + "components[" + std::to_string(i) + "]";
      if (!entry.is_object())
        return place + ": expected an object";
      // The one key that must be present, because without it no factory can be chosen.
      if (const auto type = entry.find("type"); type == entry.end() || !type->is_string())
        return place + ".type: expected a string";
    }
  }
  if (const auto children = node.find("children"); children != node.end()) {
    if (!children->is_array())
      return at + "children: expected a list";
    // Depth first, stopping at the first error. The path grows with each level, as in
    // "children[0].children[1].scale: expected three numbers".
    for (std::size_t i = 0; i < children->size(); ++i)
      if (std::string wrong = FirstWrongField((*children)[i], at + "children[" + std::to_string(i) + "]");
          !wrong.empty())
        return wrong;
  }
  return {};
}

// Builds one object with its components and then recurses into its children, in the order of the
// data. The node must be a JSON object; Instantiate checks this for the root and the loop at the
// end for each child.
SceneObject& Build(World& world, const nlohmann::json& node, SceneObject* parent,
                   const TemplateContext& context) {
  // Templates from files are checked when read; one made in code that is not skips what it cannot read.
  SceneObject& object = world.CreateObject(Text(node, "name", "Object"), parent);
  object.SetTag(Text(node, "tag", "Untagged"));
  Transform& transform = object.GetTransform();
  transform.SetLocalPosition(ReadVec3(node, "position", glm::vec3(0.0f)));
  transform.SetLocalEulerAngles(ReadVec3(node, "euler", glm::vec3(0.0f)));
  transform.SetLocalScale(ReadVec3(node, "scale", glm::vec3(1.0f)));
  // Inactive objects are built inactive so none of their components is enabled on the way.
  if (const auto active = node.find("active"); active != node.end() && active->is_boolean() && !*active)
    object.SetActive(false);

  if (const auto components = node.find("components"); components != node.end() && components->is_array()) {
    for (const auto& entry : *components) {
      if (!entry.is_object())
        continue;
      // A missing type reads as an empty string and is then looked up like any other name.
      const std::string type = Text(entry, "type", "");
      const ComponentRegistry::Factory* factory = world.Components().Find(type);
      if (!factory) {
        // FirstReportOf gates the message, but the component is skipped either way.
        if (world.Components().FirstReportOf(type))
          world.Log().Error("Template \"" + object.Name() + "\": unknown component type \"" + type +
                            "\" skipped");
        continue;
      }
      // A factory that throws costs only its own component; the rest of the tree is still built.
      try {
        // A factory may return null, in which case nothing is attached. Creation callbacks wait
        // for Instantiate, because the children of this object do not exist yet.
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
      if (child.is_object())
        Build(world, child, &object, context);
  return object;
}

} // namespace

Template::Template() = default;
// Copies share one parsed tree through data_. It is const, so no copy can change what another one
// builds.
Template::Template(const Template&) = default;
Template& Template::operator=(const Template&) = default;
Template::Template(Template&&) noexcept = default;
Template& Template::operator=(Template&&) noexcept = default;
Template::~Template() = default;

// Takes a deep copy of the data, so the caller's JSON may change or go away afterwards. Nothing is
// checked here; a value that is not an object gets an empty name and makes Instantiate return
// nullptr.
Template Template::FromJson(const nlohmann::json& data, std::filesystem::path folder) {
  Template t;
  t.name_ = data.is_object() ? Text(data, "name", "Object") : std::string();
  t.data_ = std::make_shared<const nlohmann::json>(data);
  t.folder_ = std::move(folder);
  return t;
}

// The error pointer may be null, and it is left untouched on success, so callers should test the
// result with Empty.
Template Template::FromFile(const std::filesystem::path& file, std::string* error) {
  std::error_code missing;
  // The overload with an error code does not throw; a path that cannot be queried is reported like
  // a missing file.
  if (!std::filesystem::exists(file, missing)) {
    if (error)
      *error = "cannot open template " + file.string();
    return {};
  }
  std::string wrong;
  const auto data = platform::ReadJsonInput(file, platform::limits::kTemplate, wrong);
  if (!data) {
    if (error)
      *error = "template " + file.string() + " is not valid JSON: " + wrong;
    return {};
  }
  if (std::string field = CheckData(*data); !field.empty()) {
    if (error)
      *error = "template " + file.string() + ": " + field;
    return {};
  }
  // The file's own folder becomes the base for relative paths: "content/ui/menu.json" gives
  // "content/ui".
  return FromJson(*data, file.parent_path());
}

std::string Template::CheckData(const nlohmann::json& data) { return FirstWrongField(data, {}); }

// The name is given to the root object, which Instantiate creates before it calls the builder.
Template Template::FromCode(std::string rootName, Builder builder) {
  Template t;
  t.name_ = std::move(rootName);
  t.builder_ = std::move(builder);
  return t;
}

bool Template::Empty() const { return !data_ && !builder_; }

SceneObject* Template::Instantiate(World& world, SceneObject* parent) const {
  // Components that the builder adds with AddComponent are announced one by one as they are added,
  // so this route needs no AnnounceCreation.
  if (builder_) {
    SceneObject& root = world.CreateObject(name_, parent);
    builder_(root);
    return &root;
  }
  if (!data_ || !data_->is_object())
    return nullptr;
  SceneObject& root = Build(world, *data_, parent, TemplateContext{folder_});
  // Must follow Build, so that each OnCreated already finds the complete tree, children included.
  world.AnnounceCreation(root);
  return &root;
}

} // namespace velmora::engine
