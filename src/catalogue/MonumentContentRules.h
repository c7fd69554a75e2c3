#pragma once

#include <map>
#include <optional>
#include <string>

#include "catalogue/ContentRef.h"
#include "catalogue/MonumentData.h"
#include "catalogue/Monuments.h"

namespace velmora::platform {
class Log;
}

namespace velmora {

// How a catalogue record combines with the content downloaded for it. The download manager owns the
// dictionaries; these rules only read them, so they can be used (and tested) without it.

// The template to spawn: the record's built-in Prefab (content-relative) when it has one, else the
// downloaded template for the monument, else none (nothing is spawned).
std::optional<std::string> TemplateOf(Monuments monument, const MonumentData& record,
                                      const std::map<Monuments, std::string>& assetDictionary);

// The narration clip for the biography card and whether the narration player is shown.
struct NarrationChoice {
  ClipRef clip;
  bool showPlayer = true;
};

// The downloaded clip when there is one; a downloaded clip named like the placeholder means the
// monument has no narration (player hidden, logs "Turn off audio ui"). Else the record's LearnAudio,
// logging "Learn audio not available in asset bundle for: " and the record's Name. Else the placeholder.
NarrationChoice NarrationClipOf(Monuments monument, const MonumentData& record,
                                const std::map<Monuments, ClipRef>& audioDictionary,
                                const ClipRef& placeholderClip, platform::Log& log);

} // namespace velmora
