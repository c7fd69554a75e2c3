/*
 * Names a mixer group; the return after the switch covers values outside the enum with "Music".
 */
#include "platform/AudioMixer.h"

namespace velmora::platform {

std::string_view ToString(AudioGroup group) {
  switch (group) {
  case AudioGroup::Music: return "Music";
  case AudioGroup::Spatial: return "Spatial";
  case AudioGroup::Narration: return "Narration";
  case AudioGroup::Effects: return "Effects";
  }
  return "Music";
}

} // namespace velmora::platform
