/*
 * Builds materials from template JSON and copies them for renderers that need their own. FromJson
 * checks the shape of the data, creates the material with its name, shader and queue, then fills
 * in its values through the setters of ShaderProperties. Clone duplicates the whole object and
 * marks the copy as an instance.
 */
#include "engine/render/Material.h"

#include "util/JsonNumbers.h"
#include "util/JsonVectors.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace velmora::engine {

namespace {

// Calls read(name, value) for every entry of an optional object-valued key.
template <class Read> void ForEachEntry(const nlohmann::json& data, const char* key, Read&& read) {
  // A missing key is fine and reads nothing, but a key that is present with another kind of value,
  // null included, throws.
  const auto it = data.find(key);
  if (it == data.end())
    return;
  if (!it->is_object())
    throw std::invalid_argument(std::string("\"") + key + "\" must be an object");
  for (const auto& [name, value] : it->items())
    read(name, value);
}

} // namespace

Material::Material(std::string name, std::string shaderName, int renderQueue)
    : name_(std::move(name)), shaderName_(std::move(shaderName)), renderQueue_(renderQueue) {}

std::shared_ptr<Material> Material::FromJson(const nlohmann::json& data) {
  if (!data.is_object())
    throw std::invalid_argument("a material must be an object");
  auto material = std::make_shared<Material>(data.value("name", std::string("Material")),
                                             data.value("shader", std::string()),
                                             util::JsonInt(data, "queue", kDefaultRenderQueue));
  // The sections are read in the order floats, ints, colors, and a later one replaces an earlier
  // value of the same name: "x" in both floats and colors ends up as a colour.
  ForEachEntry(data, "floats", [&](const std::string& name, const nlohmann::json& value) {
    if (!value.is_number())
      throw std::invalid_argument("float \"" + name + "\" must be a number");
    material->SetFloat(name, value.get<float>());
  });
  ForEachEntry(data, "ints", [&](const std::string& name, const nlohmann::json& value) {
    const auto number = util::IntegerIn<int>(value);
    if (!number)
      throw std::invalid_argument("int \"" + name + "\" must be a 32-bit integer");
    material->SetInt(name, *number);
  });
  ForEachEntry(data, "colors", [&](const std::string& name, const nlohmann::json& value) {
    material->SetColor(name, util::JsonColor(value));
  });
  return material;
}

std::shared_ptr<Material> Material::Clone() const {
  // The copy takes the revision count along with the values, so a clone starts at its source's
  // revision, not at 0.
  auto copy = std::make_shared<Material>(*this);
  copy->instance_ = true;
  return copy;
}

} // namespace velmora::engine
