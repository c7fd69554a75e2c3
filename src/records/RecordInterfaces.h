#pragma once

#include "records/Extension.h"

#include <concepts>
#include <optional>
#include <string>
#include <string_view>

namespace velmora {

// The roles a record can play in a statement, as compile-time interfaces of the plain records.

// Something that can be a statement's actor: it carries a name.
template <class T>
concept IActor = requires(const T& record) {
  { record.name } -> std::convertible_to<std::optional<std::string>>;
};

// Something that can be a statement's object: its type is a constant written first as "objectType".
template <class T>
concept IObjekt = requires {
  { T::objectType } -> std::convertible_to<std::string_view>;
};

// A record with an "extensions" member.
template <class T>
concept IExtension = requires(const T& record) {
  { record.extensions } -> std::convertible_to<std::optional<Extension>>;
};

// The eight members of a statement or sub-statement.
template <class T>
concept IStatement = requires(T& record) {
  record.actor;
  record.verb;
  record.objekt;
  record.result;
  record.context;
  record.timestamp;
  record.authority;
  record.attachments;
};

} // namespace velmora
