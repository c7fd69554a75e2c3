#pragma once

#include "catalogue/ContentRef.h"
#include "catalogue/Monuments.h"
#include "catalogue/QuickAddState.h"
#include "core/MonoSingleton.h"
#include "engine/Event.h"
#include "engine/Routine.h"
#include "engine/Template.h"
#include "platform/ContentDelivery.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace velmora {

class ButtonQuickAdd;

// Downloads, caches and deletes each monument's content on demand: one bundle per content label holding
// the monument's 3D template and its narration clip. Keeps what it loaded for spawning and narration,
// and announces progress and state changes per monument. Everything runs on the main thread.
//
// Loaded entries own their data: the template is parsed into memory when it loads, and the files it and
// the clip name stay in the device cache until their label is cleared. Every path that clears a label
// (DeleteAssetBundle, ClearDownloadCache) drops that label's entries in the same call, and a load that
// completes after its label was cleared is discarded, so no entry outlives the data it points to.
class AddressableManager : public MonoSingleton<AddressableManager> {
public:
  bool isAddressableInitialized = false;
  std::map<Monuments, engine::Template> AssetDictionary;
  std::map<Monuments, ClipRef> AudioDictionary;
  std::map<Monuments, bool> DownloadingAssetsDictionary;
  std::map<Monuments, bool> StopDownloadDictionary;
  // One handle per successful template or clip load, of all monuments, in completion order.
  std::vector<platform::ContentHandle> MonumentAssetOperationHandlers;

  // Whole percent, 0 to 100.
  engine::Event<Monuments, std::int32_t> OnDownloadProgressUpdate;
  // The quick-add button state the change calls for.
  engine::Event<Monuments, QuickAddState> OnDownloadStateUpdate;

  void GetAssetBundle(Monuments monument, const std::string& label);
  void DeleteAssetBundle(Monuments monument, const std::string& label);
  void FlagStopMonumentDownload(Monuments monument, bool stop);
  bool IsMonumentDownloading(Monuments monument) const;
  // Whether a template load of the monument was asked for and has not ended. The downloading flag drops
  // with whichever of template and clip loads first, so a template may still be on its way without it.
  bool IsTemplateLoading(Monuments monument) const;
  bool IsDownloadCancelled(Monuments monument) const;
  bool hasMonumentBeenDownloaded(Monuments monument) const;
  // Checks the device cache for the button's monument and label, loads cached content and sets the
  // button's state.
  void UpdateDictionaries(ButtonQuickAdd& button);

  // Clears the content delivery system's whole download cache, and with it every loaded entry.
  void ClearDownloadCache();

  // The downloaded template of a monument, or nullptr.
  const engine::Template* FindDownloadedTemplate(Monuments monument) const;
  // The last progress announced for the monument's most recent download (0 before any).
  std::int32_t LastProgress(Monuments monument) const;

protected:
  void OnCreated() override;
  void OnFrame() override;
  void OnDestroyed() override;

private:
  platform::ContentDelivery* Delivery() const;
  bool IsNetworkReachable() const;
  void RequestInitialization();
  engine::Routine DownloadRoutine(Monuments monument, std::string label);
  void OnTransferEnded(Monuments monument, const std::string& label, platform::ContentHandle transfer,
                       const platform::ContentResult<std::uint64_t>& result);
  void LoadContent(Monuments monument, const std::string& label);
  struct LoadPair;
  // Each returns whether its asset was kept.
  bool OnTemplateLoaded(Monuments monument, std::uint64_t generation, LoadPair& pair,
                        const platform::ContentResult<platform::TemplateAsset>& result);
  bool OnClipLoaded(Monuments monument, std::uint64_t generation, const LoadPair& pair,
                    const platform::ContentResult<platform::ClipAsset>& result);
  // Counts one ended load of the pair; when both ended and neither loaded, or the template arrived but
  // did not read, the download ends as not downloaded (a bundle with a bad template is cleared from the
  // cache, so a later download can replace it).
  void LoadEnded(Monuments monument, std::uint64_t generation, LoadPair& pair, bool loaded);
  // Whether a finished load may still be kept: its monument was not deleted since it was requested
  // and its handle was not invalidated by a cache clear.
  bool LoadStillCurrent(Monuments monument, std::uint64_t generation, platform::ContentHandle handle) const;
  void CompleteDownload(Monuments monument);
  void ReleaseLoadHandles();
  engine::Routine CacheCheckRoutine(engine::Ref<ButtonQuickAdd> button);

  // Bumped whenever a monument's content is deleted; loads requested before then are stale.
  std::map<Monuments, std::uint64_t> contentGeneration_;
  std::map<Monuments, std::int32_t> lastProgress_;
  // Template loads asked for and not yet ended, by monument.
  std::map<Monuments, int> templateLoadsPending_;
  bool reportedNoDelivery_ = false;
};

} // namespace velmora
