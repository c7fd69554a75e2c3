#pragma once

#include "platform/ContentDelivery.h"
#include "platform/MainThreadDispatcher.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace velmora::testing {

// A content delivery system the test scripts: transfers stay open until the test reports progress or
// ends them; cached labels load at once from small files it writes under `folder`. Every callback goes
// through the dispatcher, as the real service's do.
class FakeContentDelivery final : public platform::ContentDelivery {
public:
  struct Transfer {
    std::string label;
    ProgressCallback progress;
    DownloadCallback done;
    platform::ContentHandle handle = 0;
    bool ended = false;
  };

  FakeContentDelivery(platform::MainThreadDispatcher& dispatcher, std::filesystem::path folder)
      : dispatcher_(dispatcher), folder_(std::move(folder)) {}

  // --- what the test scripts
  bool answerInitialize = true;
  std::set<std::string> cached;
  std::set<std::string> brokenTemplates;            // labels whose template file is not valid JSON
  std::map<std::string, std::string> templateTexts; // labels whose template file holds this text
  std::set<std::string> missingClips;               // labels whose bundle holds no clip
  std::set<std::string> slowTemplates; // labels whose template load ends only at FinishSlowTemplates
  int initializeRequests = 0;
  std::vector<InitializeCallback> pendingInitializations;
  std::vector<Transfer> transfers;
  std::vector<std::string> clearedLabels;
  int clearAllCalls = 0;

  Transfer* Running(const std::string& label) {
    for (auto& transfer : transfers)
      if (transfer.label == label && !transfer.ended)
        return &transfer;
    return nullptr;
  }
  void ReportProgress(const std::string& label, float fraction) {
    if (Transfer* transfer = Running(label))
      Post([cb = transfer->progress, fraction] { cb(fraction); });
  }
  // Ends the label's transfer; a success puts the bundle into the cache.
  void EndTransfer(const std::string& label, bool ok, std::string error = "transfer failed") {
    Transfer* transfer = Running(label);
    if (!transfer)
      return;
    transfer->ended = true;
    if (ok)
      cached.insert(label);
    auto result = ok ? platform::ContentResult<std::uint64_t>::Success(4096)
                     : platform::ContentResult<std::uint64_t>::Failure(std::move(error));
    Post([cb = transfer->done, result] { cb(result); });
  }
  // Ends the template loads held back for `slowTemplates`, after the clips that were asked for with them.
  void FinishSlowTemplates() {
    for (auto& finish : slowTemplateLoads_)
      Post(std::move(finish));
    slowTemplateLoads_.clear();
  }
  std::size_t ValidHandleCount() const { return valid_.size(); }
  std::set<platform::ContentHandle> ValidHandles() const {
    std::set<platform::ContentHandle> handles;
    for (const auto& [handle, label] : valid_)
      handles.insert(handle);
    return handles;
  }

  // --- the interface
  void Initialize(InitializeCallback done) override {
    ++initializeRequests;
    if (answerInitialize)
      Post([done] { done(true); });
    else
      pendingInitializations.push_back(std::move(done));
  }
  platform::ContentHandle Download(const std::string& label, ProgressCallback progress,
                                   DownloadCallback done) override {
    const platform::ContentHandle handle = next_++;
    if (cached.contains(label)) {
      Post([done] { done(platform::ContentResult<std::uint64_t>::Success(0)); });
      return handle;
    }
    transfers.push_back({label, std::move(progress), std::move(done), handle, false});
    return handle;
  }
  void Abort(platform::ContentHandle) override {}
  void GetDownloadSize(const std::string& label, SizeCallback done) override {
    const std::uint64_t size = cached.contains(label) ? 0 : 4096;
    Post([done, size] { done(platform::ContentResult<std::uint64_t>::Success(size)); });
  }
  void LoadTemplate(const std::string& label, TemplateCallback done) override {
    if (!cached.contains(label)) {
      Post([done] { done(platform::ContentResult<platform::TemplateAsset>::Failure("not cached")); });
      return;
    }
    platform::TemplateAsset asset;
    const auto text = templateTexts.find(label);
    asset.file =
        WriteFile(label, label + ".template.json",
                  text != templateTexts.end()       ? text->second
                  : brokenTemplates.contains(label) ? "{ broken"
                                                    : R"({"name": ")" + label + R"(", "components": []})");
    asset.folder = asset.file.parent_path();
    asset.handle = AddLoad(label);
    auto finish = [done, asset] { done(platform::ContentResult<platform::TemplateAsset>::Success(asset)); };
    if (slowTemplates.contains(label))
      slowTemplateLoads_.push_back(std::move(finish));
    else
      Post(std::move(finish));
  }
  void LoadClip(const std::string& label, ClipCallback done) override {
    if (!cached.contains(label) || missingClips.contains(label)) {
      const std::string error = cached.contains(label) ? "no clip in the bundle" : "not cached";
      Post([done, error] { done(platform::ContentResult<platform::ClipAsset>::Failure(error)); });
      return;
    }
    platform::ClipAsset asset;
    asset.file = WriteFile(label, label + "_Narration.ogg", "OggS");
    asset.name = label + "_Narration";
    asset.handle = AddLoad(label);
    Post([done, asset] { done(platform::ContentResult<platform::ClipAsset>::Success(asset)); });
  }
  platform::ContentResult<bool> ClearLabel(const std::string& label) override {
    clearedLabels.push_back(label);
    std::erase_if(valid_, [&](const auto& entry) { return entry.second == label; });
    std::error_code error;
    std::filesystem::remove_all(folder_ / label, error);
    return platform::ContentResult<bool>::Success(cached.erase(label) > 0);
  }
  platform::ContentResult<std::uint64_t> ClearAll() override {
    ++clearAllCalls;
    valid_.clear();
    const std::uint64_t count = cached.size();
    cached.clear();
    return platform::ContentResult<std::uint64_t>::Success(count);
  }
  void Release(platform::ContentHandle handle) override { valid_.erase(handle); }
  bool IsValid(platform::ContentHandle handle) const override { return valid_.contains(handle); }

private:
  void Post(std::function<void()> task) { dispatcher_.Post(std::move(task)); }
  platform::ContentHandle AddLoad(const std::string& label) {
    const platform::ContentHandle handle = next_++;
    valid_[handle] = label;
    return handle;
  }
  std::filesystem::path WriteFile(const std::string& label, const std::string& name,
                                  const std::string& text) {
    const auto path = folder_ / label / name;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    return path;
  }

  platform::MainThreadDispatcher& dispatcher_;
  std::filesystem::path folder_;
  std::map<platform::ContentHandle, std::string> valid_;
  std::vector<std::function<void()>> slowTemplateLoads_;
  platform::ContentHandle next_ = 1;
};

} // namespace velmora::testing
