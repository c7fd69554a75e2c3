#pragma once

#include <string_view>

namespace velmora::engine {
class World;
}

namespace velmora {

// Links of the catalogue are authored content, so the card only hands web addresses to the system
// browser: an address whose scheme is http or https (in any case) followed by "://" and a host.
bool IsWebAddress(std::string_view link);

// Opens a web address in the system browser. Anything else opens nothing and logs
// "Not a web address, not opened: " with the link. Returns whether it was opened.
bool OpenWebLink(engine::World& world, std::string_view link);

} // namespace velmora
