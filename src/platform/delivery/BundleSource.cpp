/*
 * Picks the source by the prefix of the base address, matched case-sensitively, and returns it as
 * a shared BundleSource; the stall timeout reaches only the HTTP one.
 */
#include "platform/delivery/BundleSource.h"

#include "platform/delivery/FileBundleSource.h"
#include "platform/delivery/HttpBundleSource.h"

#include <string_view>

namespace velmora::delivery {

platform::ContentResult<std::shared_ptr<BundleSource>>
MakeBundleSource(const std::string& baseAddress, std::chrono::milliseconds stallTimeout) {
  using Result = platform::ContentResult<std::shared_ptr<BundleSource>>;
  const std::string_view base(baseAddress);
  constexpr std::string_view kFile = "file://";
  // substr clamps to the string's length, so an address shorter than the prefix simply does not
  // match.
  if (base.substr(0, kFile.size()) == kFile) {
    const std::string folder(base.substr(kFile.size()));
    if (folder.empty() || folder.front() != '/') {
      return Result::Failure("Content address '" + baseAddress + "' must name an absolute folder");
    }
    return Result::Success(std::make_shared<FileBundleSource>(folder));
  }
  if (base.substr(0, 7) == "http://" || base.substr(0, 8) == "https://") {
    return Result::Success(std::make_shared<HttpBundleSource>(baseAddress, stallTimeout));
  }
  return Result::Failure("Content address '" + baseAddress + "' is neither file:// nor http(s)://");
}

} // namespace velmora::delivery
