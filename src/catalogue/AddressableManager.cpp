/*
 * Downloads a content bundle per monument, loads a template and a clip from it, and reports
 * progress and state through two events. GetAssetBundle starts DownloadRoutine, whose transfer
 * ends in OnTransferEnded; success leads to LoadContent, and its two loads meet in LoadEnded.
 * UpdateDictionaries reaches LoadContent directly when the bundle is already cached. A cancel is
 * only a flag that these steps check. Each deletion raises the monument's content generation, and
 * a load that began under an older number is discarded.
 */
#include "catalogue/AddressableManager.h"

#include "catalogue/ButtonQuickAdd.h"
#include "core/AppServices.h"
#include "platform/Log.h"
#include "platform/Network.h"

#include <algorithm>
#include <filesystem>
#include <memory>

namespace velmora {

namespace {

constexpr const char* kInitializingLine = "Initializing content delivery";

// A monument without an entry reads as false, and the lookup adds none.
bool Flag(const std::map<Monuments, bool>& flags, Monuments monument) {
  const auto found = flags.find(monument);
  return found != flags.end() && found->second;
}

// Whole percent, truncated: 0.999 is 99.
std::int32_t PercentOf(float fraction) {
  // The clamp holds odd reports in range: 1.2 gives 120, cut to 100.
  return std::clamp(static_cast<std::int32_t>(fraction * 100.0f), 0, 100);
}

// What the download routine watches of a running transfer; filled by the transfer's callbacks.
struct TransferWatch {
  float fraction = 0.0f;
  // Set on success and on failure alike.
  bool ended = false;
};

} // namespace

// The two loads of one LoadContent call: the download ends when both have ended.
struct AddressableManager::LoadPair {
  // Kept so that LoadEnded can delete the bundle after LoadContent has returned.
  std::string label;
  // One for the template and one for the clip; LoadEnded takes one off per callback.
  int pending = 2;
  bool anyLoaded = false;
  // The template arrived but does not read: the bundle is broken, not merely without a template.
  bool templateUnreadable = false;
};

void AddressableManager::OnCreated() { RequestInitialization(); }

void AddressableManager::OnFrame() {
  // Lets a device that starts offline catch up: the request is repeated on reachable frames until
  // a callback sets the flag.
  if (!isAddressableInitialized && IsNetworkReachable())
    RequestInitialization();
}

void AddressableManager::OnDestroyed() { ReleaseLoadHandles(); }

platform::ContentDelivery* AddressableManager::Delivery() const {
  return GetWorld().Services().contentDelivery.get();
}

bool AddressableManager::IsNetworkReachable() const {
  const platform::Network* network = GetWorld().Services().network.get();
  // A device that reports no reachability is taken as connected; the transfer itself then tells.
  return !network || network->IsReachable();
}

void AddressableManager::RequestInitialization() {
  platform::ContentDelivery* delivery = Delivery();
  if (!delivery) {
    // OnFrame keeps coming back here while nothing is initialized, so the flag limits the message
    // to one line.
    if (!reportedNoDelivery_)
      app::Log().Info("No content delivery on this device; downloads are unavailable");
    reportedNoDelivery_ = true;
    return;
  }
  app::Log().Info(kInitializingLine);
  // The callback may run after this component is gone; the reference then tests false.
  engine::Ref<AddressableManager> self(this);
  delivery->Initialize([self](bool /*ok*/) {
    if (!self)
      return;
    // A failed initialisation still counts as ended: downloads then fail through the transfer path.
    app::Log().Info("Content delivery initialization complete");
    self->isAddressableInitialized = true;
  });
}

void AddressableManager::GetAssetBundle(Monuments monument, const std::string& label) {
  // A refused download leaves the flags as they were, so a waiting caller goes on at once, and tells
  // the buttons, which would otherwise keep the downloading look they took when asking.
  if (!isAddressableInitialized || !Delivery()) {
    app::Log().Info("Content delivery is not initialized. Check the internet connection");
    OnDownloadStateUpdate.Invoke(monument, QuickAddState::Undownloaded);
    return;
  }
  if (!IsNetworkReachable()) {
    app::Log().Info("Error. Check internet connection!");
    OnDownloadStateUpdate.Invoke(monument, QuickAddState::Undownloaded);
    return;
  }
  StartRoutine(DownloadRoutine(monument, label));
}

// Runs one transfer and reports its progress once a frame until it ends or is cancelled. The label
// is taken by value because the coroutine outlives the call that supplied it. `watch` and
// `transfer` are shared because, after a cancel, the transfer's callbacks outlive the coroutine.
engine::Routine AddressableManager::DownloadRoutine(Monuments monument, std::string label) {
  auto watch = std::make_shared<TransferWatch>();
  // The completion callback needs the handle that Download returns, yet it must be built before
  // Download is called; this shared cell is filled in afterwards.
  auto transfer = std::make_shared<platform::ContentHandle>(0);
  engine::Ref<AddressableManager> self(this);
  *transfer = Delivery()->Download(
      label, [watch](float fraction) { watch->fraction = std::max(watch->fraction, fraction); },
      [self, watch, transfer, monument, label](const platform::ContentResult<std::uint64_t>& result) {
        watch->ended = true;
        if (self)
          self->OnTransferEnded(monument, label, *transfer, result);
      });
  // A cancel does not stop the transfer: progress reports end here and the completion deletes the bundle.
  while (!watch->ended && !IsDownloadCancelled(monument)) {
    // The loop does not clear this when it ends. It stays true through the loading, or after a
    // cancel until the transfer ends, and the completion steps reset it.
    DownloadingAssetsDictionary[monument] = true;
    // A fraction of 0.426 is reported as 42. The callback keeps the highest fraction seen, so the
    // figure does not fall within a transfer.
    const std::int32_t percent = PercentOf(watch->fraction);
    lastProgress_[monument] = percent;
    OnDownloadProgressUpdate.Invoke(monument, percent);
    co_await engine::WaitFrames(1);
  }
}

void AddressableManager::OnTransferEnded(Monuments monument, const std::string& label,
                                         platform::ContentHandle transfer,
                                         const platform::ContentResult<std::uint64_t>& result) {
  // Three outcomes: a good transfer is loaded, a good but cancelled one is deleted, and a failed
  // one clears the downloading flag and reports Undownloaded.
  platform::ContentDelivery* delivery = Delivery();
  if (result.Ok() && !IsDownloadCancelled(monument)) {
    app::Log().Info("Asset bundle downloaded");
    LoadContent(monument, label);
    return;
  }
  if (result.Ok()) {
    app::Log().Info("Download was cancelled. Deleting asset bundle");
    if (delivery)
      delivery->Release(transfer);
    DeleteAssetBundle(monument, label);
    OnDownloadStateUpdate.Invoke(monument, QuickAddState::Undownloaded);
    return;
  }
  if (delivery)
    delivery->Release(transfer);
  app::Log().Info("Failed To load");
  app::Log().Info(std::string(ToString(monument)) + ": " + result.ErrorMessage());
  DownloadingAssetsDictionary[monument] = false;
  OnDownloadStateUpdate.Invoke(monument, QuickAddState::Undownloaded);
}

void AddressableManager::LoadContent(Monuments monument, const std::string& label) {
  platform::ContentDelivery* delivery = Delivery();
  if (!delivery)
    return;
  // Captured by both callbacks to detect a deletion in between: a load requested at generation 2
  // is dropped if DeleteAssetBundle has since made it 3.
  const std::uint64_t generation = contentGeneration_[monument];
  engine::Ref<AddressableManager> self(this);
  auto pair = std::make_shared<LoadPair>();
  pair->label = label;
  // The callback takes this off before it handles the result, so this load no longer counts in
  // IsTemplateLoading when ReadyToAdd is announced.
  ++templateLoadsPending_[monument];
  delivery->LoadTemplate(label, [self, monument, generation, pair](const auto& result) {
    if (!self)
      return;
    --self->templateLoadsPending_[monument];
    // OnTemplateLoaded is evaluated first, as an argument, so `templateUnreadable` is settled
    // before LoadEnded reads it.
    self->LoadEnded(monument, generation, *pair, self->OnTemplateLoaded(monument, generation, *pair, result));
  });
  delivery->LoadClip(label, [self, monument, generation, pair](const auto& result) {
    if (self)
      self->LoadEnded(monument, generation, *pair, self->OnClipLoaded(monument, generation, *pair, result));
  });
  app::Log().Info("Monument asset bundled saved");
}

bool AddressableManager::LoadStillCurrent(Monuments monument, std::uint64_t generation,
                                          platform::ContentHandle handle) const {
  // A missing entry counts as generation 0, the same value that operator[] creates in LoadContent.
  const auto current = contentGeneration_.find(monument);
  const std::uint64_t now = current == contentGeneration_.end() ? 0 : current->second;
  const platform::ContentDelivery* delivery = Delivery();
  return now == generation && delivery && delivery->IsValid(handle);
}

void AddressableManager::LoadEnded(Monuments monument, std::uint64_t generation, LoadPair& pair,
                                   bool loaded) {
  pair.anyLoaded = pair.anyLoaded || loaded;
  // The first callback stops here and the second judges the pair. If the template fails, pending
  // goes from 2 to 1; if the clip then loads, pending reaches 0 with `anyLoaded` true, and nothing
  // is left to report because CompleteDownload has already done so.
  if (--pair.pending > 0)
    return;
  // A deletion since the request already announced its own state, and a newer download may be running.
  if (contentGeneration_[monument] != generation)
    return;
  if (pair.templateUnreadable) {
    // Treated as missing, and cleared so that a later download can replace what is cached.
    app::Log().Error(std::string(ToString(monument)) + ": its bundle's template does not read; cleared");
    // Also drops a clip that did load, resets the downloading flag and reports Undownloaded, so
    // the steps below are not needed.
    DeleteAssetBundle(monument, pair.label);
    return;
  }
  if (pair.anyLoaded)
    return;
  app::Log().Info(std::string(ToString(monument)) + ": neither its template nor its clip loaded");
  DownloadingAssetsDictionary[monument] = false;
  OnDownloadStateUpdate.Invoke(monument, QuickAddState::Undownloaded);
}

bool AddressableManager::OnTemplateLoaded(Monuments monument, std::uint64_t generation, LoadPair& pair,
                                          const platform::ContentResult<platform::TemplateAsset>& result) {
  platform::ContentDelivery* delivery = Delivery();
  std::string reason = result.ErrorMessage();
  engine::Template loaded;
  if (result.Ok()) {
    if (!LoadStillCurrent(monument, generation, result.Value().handle))
      reason = "its content was deleted while it loaded";
    else
      loaded = engine::Template::FromFile(result.Value().file, &reason);
    // An existing file that gives no template counts as broken; an absent one is merely missing. A
    // load made stale by a deletion can set this too, but LoadEnded checks the generation before
    // it looks at the flag.
    std::error_code error;
    pair.templateUnreadable = loaded.Empty() && std::filesystem::exists(result.Value().file, error);
  }
  if (loaded.Empty()) {
    // A result that is not kept gives its handle back here; a kept one goes into the handle list
    // for ReleaseLoadHandles.
    if (result.Ok() && delivery)
      delivery->Release(result.Value().handle);
    app::Log().Info("Failed To load prefab");
    if (pair.templateUnreadable)
      app::Log().Error(std::string(ToString(monument)) + " template: " + reason);
    else
      app::Log().Info(std::string(ToString(monument)) + " template: " + reason);
    return false;
  }
  app::Log().Info("Prefab Asset saved");
  // A repeated load, as when another button finds the bundle cached, replaces the earlier
  // template.
  AssetDictionary.insert_or_assign(monument, std::move(loaded));
  MonumentAssetOperationHandlers.push_back(result.Value().handle);
  CompleteDownload(monument);
  return true;
}

bool AddressableManager::OnClipLoaded(Monuments monument, std::uint64_t generation, const LoadPair& pair,
                                      const platform::ContentResult<platform::ClipAsset>& result) {
  platform::ContentDelivery* delivery = Delivery();
  std::string reason = result.ErrorMessage();
  bool usable = false;
  if (result.Ok()) {
    // With an error code, a file system failure reads as "no file" instead of throwing.
    std::error_code error;
    if (!LoadStillCurrent(monument, generation, result.Value().handle))
      reason = "its content was deleted while it loaded";
    else if (!std::filesystem::is_regular_file(result.Value().file, error))
      reason = "the clip file is missing from the cache";
    else
      usable = true;
  }
  if (!usable) {
    if (result.Ok() && delivery)
      delivery->Release(result.Value().handle);
    app::Log().Info("Failed To load audio");
    app::Log().Info(std::string(ToString(monument)) + " clip: " + reason);
    return false;
  }
  app::Log().Info("Audio Asset saved");
  const platform::ClipAsset& clip = result.Value();
  // Only the path, with forward slashes, and the name are stored, so an entry is of use only while
  // the cached file exists; deletions therefore erase it.
  AudioDictionary.insert_or_assign(monument, ClipRef{clip.file.generic_string(), clip.name});
  MonumentAssetOperationHandlers.push_back(clip.handle);
  // A bundle whose template does not read is not made ready by its clip: it ends as not downloaded.
  if (!pair.templateUnreadable)
    CompleteDownload(monument);
  return true;
}

// Both loads can end here, so listeners may receive ReadyToAdd twice for one bundle.
void AddressableManager::CompleteDownload(Monuments monument) {
  DownloadingAssetsDictionary[monument] = false;
  OnDownloadStateUpdate.Invoke(monument, QuickAddState::ReadyToAdd);
}

// Sets the flag and tells the listeners; the transfer itself runs on. DownloadRoutine sees the
// flag when it next resumes and stops reporting. If the flag is taken back before the transfer
// ends, the content is loaded after all.
void AddressableManager::FlagStopMonumentDownload(Monuments monument, bool stop) {
  StopDownloadDictionary[monument] = stop;
  if (stop)
    OnDownloadStateUpdate.Invoke(monument, QuickAddState::Cancelled);
}

bool AddressableManager::IsMonumentDownloading(Monuments monument) const {
  return Flag(DownloadingAssetsDictionary, monument);
}

bool AddressableManager::IsTemplateLoading(Monuments monument) const {
  // A count and not a flag, because a cache check can start a load while another for the same
  // monument is still running.
  const auto it = templateLoadsPending_.find(monument);
  return it != templateLoadsPending_.end() && it->second > 0;
}

bool AddressableManager::IsDownloadCancelled(Monuments monument) const {
  return Flag(StopDownloadDictionary, monument);
}

// Either part is enough, in line with LoadEnded, which reports a failed load only when both are
// missing.
bool AddressableManager::hasMonumentBeenDownloaded(Monuments monument) const {
  return AssetDictionary.contains(monument) || AudioDictionary.contains(monument);
}

void AddressableManager::DeleteAssetBundle(Monuments monument, const std::string& label) {
  // Announced before the dictionaries are emptied, so hasMonumentBeenDownloaded can still answer
  // true inside a listener.
  OnDownloadStateUpdate.Invoke(monument, QuickAddState::Undownloaded);
  if (platform::ContentDelivery* delivery = Delivery()) {
    const auto cleared = delivery->ClearLabel(label);
    // A failed clear is only logged; the loaded entries are dropped all the same.
    if (!cleared.Ok())
      app::Log().Info(cleared.ErrorMessage());
  }
  AssetDictionary.erase(monument);
  AudioDictionary.erase(monument);
  // Forgets the cancel; otherwise the next download of this monument would count as cancelled from
  // its start.
  StopDownloadDictionary.erase(monument);
  ++contentGeneration_[monument];
  DownloadingAssetsDictionary[monument] = false;
  ReleaseLoadHandles();
  app::Log().Info("Cache cleared");
}

void AddressableManager::ReleaseLoadHandles() {
  platform::ContentDelivery* delivery = Delivery();
  if (!delivery)
    return;
  // The list keeps its entries; a released handle is no longer valid and is skipped next time.
  for (const platform::ContentHandle handle : MonumentAssetOperationHandlers)
    if (delivery->IsValid(handle))
      delivery->Release(handle);
}

void AddressableManager::ClearDownloadCache() {
  platform::ContentDelivery* delivery = Delivery();
  if (!delivery)
    return;
  const auto cleared = delivery->ClearAll();
  if (!cleared.Ok())
    app::Log().Info(cleared.ErrorMessage());
  // Every cached file is gone, so nothing loaded from the cache may be used any more.
  AssetDictionary.clear();
  AudioDictionary.clear();
  // Makes loads still under way stale, so their results are rejected when they arrive.
  for (const Monuments monument : AllMonuments())
    ++contentGeneration_[monument];
}

void AddressableManager::UpdateDictionaries(ButtonQuickAdd& button) {
  if (button.GetFigureToSelect() == Monuments::None)
    return;
  StartRoutine(CacheCheckRoutine(engine::Ref<ButtonQuickAdd>(&button)));
}

engine::Routine AddressableManager::CacheCheckRoutine(engine::Ref<ButtonQuickAdd> button) {
  // Everything needed from the button is read before the first wait, since it may be destroyed
  // meanwhile; afterwards it is tested before use.
  const Monuments monument = button->GetFigureToSelect();
  const std::string label = button->AssetLabel();
  const std::string name(ToString(monument));
  bool cached = false;
  if (platform::ContentDelivery* delivery = Delivery()) {
    engine::Completion<platform::ContentResult<std::uint64_t>> size;
    delivery->GetDownloadSize(label, size.Callback());
    co_await engine::WaitFor(size);
    // A size of 0 means that nothing is left to fetch, so the bundle is cached; an unknown size
    // counts as not cached.
    if (size.Value().Ok())
      cached = size.Value().Value() == 0;
    else
      app::Log().Info(name + " download size unknown: " + size.Value().ErrorMessage());
  }
  if (cached) {
    app::Log().Info(name + " Asset Bundle is cached");
    // Goes ahead even if the button is gone, because the loaded content is shared through the
    // dictionaries.
    LoadContent(monument, label);
    if (button)
      button->SetButtonIcon(QuickAddState::ReadyToAdd);
    co_return;
  }
  app::Log().Info(name + " Asset is not cached");
  if (!button)
    co_return;
  // Gives a button that appears during a download the look that matches it.
  if (IsMonumentDownloading(monument)) {
    button->SetButtonIcon(IsDownloadCancelled(monument) ? QuickAddState::Cancelled
                                                        : QuickAddState::Downloading);
    co_return;
  }
  button->SetButtonIcon(QuickAddState::Undownloaded);
  // Reached only when the monument is neither cached nor marked as downloading, so a featured one
  // is not requested on top of a running download.
  if (button->isEventFeaturedMonument)
    button->AutoDownload();
}

// The pointer leads into AssetDictionary and dies when the monument is deleted or the cache is
// cleared, so look it up again instead of keeping it.
const engine::Template* AddressableManager::FindDownloadedTemplate(Monuments monument) const {
  const auto found = AssetDictionary.find(monument);
  return found == AssetDictionary.end() ? nullptr : &found->second;
}

// The last figure reported, or 0 if there was none. It can stay below 100 after a finished
// transfer, because the loop ends without a final report.
std::int32_t AddressableManager::LastProgress(Monuments monument) const {
  const auto found = lastProgress_.find(monument);
  return found == lastProgress_.end() ? 0 : found->second;
}

} // namespace velmora
