#pragma once

namespace velmora::http {

// libcurl's process-wide set-up, run once however many clients, sessions and threads ask for it. Every
// user of libcurl in this layer calls it before creating a handle.
void InitCurlOnce();

} // namespace velmora::http
