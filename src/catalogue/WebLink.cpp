/*
 * Judges by its text alone whether a link is a web address and, if it is, passes it on unchanged
 * to the system browser. OpenWebLink runs the check first, so a rejected link is logged and goes
 * no further.
 */
#include "catalogue/WebLink.h"

#include "engine/World.h"
#include "platform/Browser.h"
#include "platform/Log.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace velmora {

bool IsWebAddress(std::string_view link) {
  const std::size_t colon = link.find("://");
  if (colon == std::string_view::npos)
    return false;
  std::string scheme(link.substr(0, colon));
  // Lower-cases a copy, so "HTTPS" matches while the link keeps its own case.
  std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (scheme != "http" && scheme != "https")
    return false;
  const std::string_view rest = link.substr(colon + 3);
  const std::size_t hostEnd = rest.find_first_of("/?#");
  // A rest of "host/x" gives hostEnd 4 and "host"; with no delimiter hostEnd is npos and substr
  // takes everything.
  const std::string_view host = rest.substr(0, hostEnd);
  if (host.empty())
    return false;
  // Control characters and spaces have no place in an address handed to another program.
  return std::none_of(link.begin(), link.end(),
                      [](char c) { return std::iscntrl(static_cast<unsigned char>(c)) || c == ' '; });
}

bool OpenWebLink(engine::World& world, std::string_view link) {
  if (!IsWebAddress(link)) {
    world.Log().Info("Not a web address, not opened: " + std::string(link));
    return false;
  }
  if (platform::Browser* browser = world.Services().browser.get())
    browser->OpenUrl(link);
  return true;
}

} // namespace velmora
