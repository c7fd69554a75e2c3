#pragma once

#include <filesystem>

namespace velmora::cli {

// `velmora serve-content [--port N] [--root DIR]`: serves the content bundles under `root` on
// 127.0.0.1:`port` until interrupted (SIGINT or SIGTERM). Returns the process exit code.
int ServeContentCommand(const std::filesystem::path& root, int port);

} // namespace velmora::cli
