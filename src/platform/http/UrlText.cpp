/*
 * Converts between file paths and URL text with libcurl's escaping and URL parser.
 */
#include "platform/http/UrlText.h"

#include <curl/curl.h>

#include <memory>

namespace velmora::http {

std::string EscapeUrlPath(std::string_view relativePath) {
  std::string path;
  std::size_t start = 0;
  // The <= admits one last empty segment, so "a/" keeps its trailing slash: the second pass starts
  // at 2, the size, and adds only '/'.
  while (start <= relativePath.size()) {
    std::size_t end = relativePath.find('/', start);
    if (end == std::string_view::npos) {
      end = relativePath.size();
    }
    const std::string segment(relativePath.substr(start, end - start));
    // libcurl ignores the handle here (7.82 and later).
    char* escaped = curl_easy_escape(nullptr, segment.c_str(), static_cast<int>(segment.size()));
    if (start > 0) {
      path += '/';
    }
    // If escaping fails, the segment goes in unescaped.
    path += escaped != nullptr ? escaped : segment.c_str();
    curl_free(escaped);
    start = end + 1;
  }
  return path;
}

std::optional<std::string> FilePathOfUrl(const std::string& address) {
  // The smart pointer frees the URL handle on each return path.
  std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> url(curl_url(), &curl_url_cleanup);
  char* decoded = nullptr;
  if (!url || curl_url_set(url.get(), CURLUPART_URL, address.c_str(), 0) != CURLUE_OK ||
      curl_url_get(url.get(), CURLUPART_PATH, &decoded, CURLU_URLDECODE) != CURLUE_OK) {
    return std::nullopt;
  }
  // Copied first, because the decoded text belongs to libcurl's allocator and is released next.
  std::string path(decoded);
  curl_free(decoded);
  return path;
}

} // namespace velmora::http
