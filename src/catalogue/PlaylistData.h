#pragma once

#include <string>

namespace velmora {

// One song of a monument's playlist.
struct PlaylistData {
  std::string ArtistName;
  std::string SongTitle;
};

} // namespace velmora
