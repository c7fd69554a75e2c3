#pragma once

#include <string>
#include <utility>
#include <variant>

namespace velmora {

// Why a content file could not be loaded: the file (content-relative), the field when one is to blame
// (empty for a missing or unreadable file) and one line of text naming both.
struct CatalogueError {
  std::string file;
  std::string field;
  std::string message;
};

// A value or the error that kept it from loading; loading never throws across the catalogue's API.
template <typename T> class LoadResult {
public:
  LoadResult(T value) : state_(std::move(value)) {}
  LoadResult(CatalogueError error) : state_(std::move(error)) {}

  bool has_value() const noexcept { return std::holds_alternative<T>(state_); }
  explicit operator bool() const noexcept { return has_value(); }
  T& value() & { return std::get<T>(state_); }
  const T& value() const& { return std::get<T>(state_); }
  T&& value() && { return std::get<T>(std::move(state_)); }
  const CatalogueError& error() const { return std::get<CatalogueError>(state_); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }

private:
  std::variant<T, CatalogueError> state_;
};

} // namespace velmora
