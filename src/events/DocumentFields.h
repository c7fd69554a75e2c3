#pragma once

// Field-by-field reading of documents for the events' records. Include from source files only: it pulls
// in the full JSON header.

#include "util/JsonNumbers.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

namespace velmora::documents {

// The error of a document field that has the wrong type or shape; its text names the field.
class FieldError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

namespace detail {

// `field()` names the field; it is called only to word an error, so reading costs no string.
template <class T, class FieldName> void CheckNumber(const nlohmann::json& value, const FieldName& field) {
  if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) {
    if (!value.is_number() || util::FitsIn<T>(value))
      return;
    if constexpr (std::is_integral_v<T>)
      throw FieldError("field \"" + field() + "\": " + value.dump() + " is not an integer from " +
                       std::to_string(std::numeric_limits<T>::min()) + " to " +
                       std::to_string(std::numeric_limits<T>::max()));
    else
      throw FieldError("field \"" + field() + "\": " + value.dump() + " is too large for this field");
  }
}

template <class T> struct IsVector : std::false_type {};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type {};

} // namespace detail

// Reads json[key] into value when present (null counts as absent); a value of the wrong type, or a
// number outside the range of the field's type, throws a FieldError naming `path` followed by the key.
template <class T>
void Read(const nlohmann::json& json, const char* key, T& value, const std::string& path = {}) {
  const auto found = json.find(key);
  if (found == json.end() || found->is_null())
    return;
  const auto field = [&] { return path + key; };
  if constexpr (detail::IsVector<T>::value) {
    if (found->is_array())
      for (std::size_t i = 0; i < found->size(); ++i)
        detail::CheckNumber<typename T::value_type>((*found)[i],
                                                    [&] { return field() + "[" + std::to_string(i) + "]"; });
  } else {
    detail::CheckNumber<T>(*found, field);
  }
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
