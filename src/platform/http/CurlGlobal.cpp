#include "platform/http/CurlGlobal.h"

#include <curl/curl.h>

namespace velmora::http {

void InitCurlOnce() {
  // A function-local static is initialised exactly once, also when threads race to it.
  [[maybe_unused]] static const CURLcode initialised = curl_global_init(CURL_GLOBAL_DEFAULT);
}

} // namespace velmora::http
