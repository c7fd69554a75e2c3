/*
 * Picks the template and the narration clip of a monument by fixed precedence between its record
 * and the downloaded dictionaries.
 */
#include "catalogue/MonumentContentRules.h"

#include "platform/Log.h"

namespace velmora {

std::optional<std::string> TemplateOf(Monuments monument, const MonumentData& record,
                                      const std::map<Monuments, std::string>& assetDictionary) {
  if (!record.Prefab().empty()) {
    return record.Prefab();
  }
  const auto downloaded = assetDictionary.find(monument);
  // An entry with an empty path counts as no download, so a returned template is never an empty
  // string.
  if (downloaded != assetDictionary.end() && !downloaded->second.empty()) {
    return downloaded->second;
  }
  return std::nullopt;
}

NarrationChoice NarrationClipOf(Monuments monument, const MonumentData& record,
                                const std::map<Monuments, ClipRef>& audioDictionary,
                                const ClipRef& placeholderClip, platform::Log& log) {
  const auto downloaded = audioDictionary.find(monument);
  if (downloaded != audioDictionary.end()) {
    // Only the names are compared. This test comes before the record's LearnAudio is looked at, so
    // a downloaded placeholder hides the player even when the record has a clip of its own.
    if (downloaded->second.name == placeholderClip.name) {
      log.Info("Turn off audio ui");
      return NarrationChoice{downloaded->second, false};
    }
    return NarrationChoice{downloaded->second, true};
  }
  if (!record.LearnAudio().Empty()) {
    log.Info("Learn audio not available in asset bundle for: " + record.Name());
    return NarrationChoice{record.LearnAudio(), true};
  }
  return NarrationChoice{placeholderClip, true};
}

} // namespace velmora
