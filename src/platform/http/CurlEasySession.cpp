/*
 * Runs HTTP exchanges on the calling thread, each on a fresh easy handle attached to one curl
 * share, so open connections and resolved names outlive the handle that made them.
 */
#include "platform/http/CurlEasySession.h"

#include "platform/http/CurlGlobal.h"
#include "platform/http/CurlTransfer.h"

#include <curl/curl.h>

#include <utility>

namespace velmora::http {

CurlEasySession::CurlEasySession() {
  InitCurlOnce();
  CURLSH* share = curl_share_init();
  if (share != nullptr) {
    // The share gets no lock callbacks, so two threads must not use it at once.
    curl_share_setopt(share, CURLSHOPT_SHARE, CURL_LOCK_DATA_CONNECT);
    curl_share_setopt(share, CURLSHOPT_SHARE, CURL_LOCK_DATA_DNS);
  }
  share_ = share;
}

CurlEasySession::~CurlEasySession() { curl_share_cleanup(static_cast<CURLSH*>(share_)); }

platform::HttpResult CurlEasySession::Send(platform::HttpRequest request) {
  CurlTransfer transfer(std::move(request));
  if (auto refused = transfer.Prepare()) {
    return std::move(*refused);
  }
  transfer.EndOnStopRequest();
  CURL* easy = static_cast<CURL*>(transfer.Handle());
  // Without a share the exchange still runs, only with nothing carried over from earlier ones.
  if (share_ != nullptr) {
    curl_easy_setopt(easy, CURLOPT_SHARE, static_cast<CURLSH*>(share_));
  }
  // A stop already requested is seen by the transfer's first progress call.
  return transfer.Finish(static_cast<int>(curl_easy_perform(easy)));
}

} // namespace velmora::http
