#pragma once

// Field-by-field reading of documents for the events' records. Include from source files only: it pulls
// in the full JSON header.

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>

namespace velmora::documents {

// The error of a document field that has the wrong type or shape; its text names the field.
class FieldError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// Reads json[key] into value when present (null counts as absent); a value of the wrong type throws a
// FieldError naming `path` followed by the key.
template <class T>
void Read(const nlohmann::json& json, const char* key, T& value, const std::string& path = {}) {
  const auto found = json.find(key);
  if (found == json.end() || found->is_null())
    return;
  try {
    found->get_to(value);
  } catch (const FieldError&) {
    throw;
  } catch (const std::exception& e) {
    std::string what = e.what();
    // nlohmann's texts start with "[json.exception.type_error.302] "; the rest is what the reader needs.
    if (const auto bracket = what.find("] ");
        what.rfind("[json.exception", 0) == 0 && bracket != std::string::npos)
      what = what.substr(bracket + 2);
    throw FieldError("field \"" + path + key + "\": " + what);
  }
}

// Documents are objects; anything else cannot be read as a record.
inline void RequireObject(const nlohmann::json& json, const std::string& what) {
  if (!json.is_object())
    throw FieldError(what + " is not an object but " + std::string(json.type_name()));
}

} // namespace velmora::documents
