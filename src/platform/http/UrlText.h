#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace velmora::http {

// A relative path ("models/a b.gltf") as the path part of an address: each segment percent-encoded,
// the slashes between them kept.
std::string EscapeUrlPath(std::string_view relativePath);

// The decoded local path of a file:// address; nothing when it is not a valid one.
std::optional<std::string> FilePathOfUrl(const std::string& address);

} // namespace velmora::http
