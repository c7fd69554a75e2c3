/*
 * Downloads one bundle: Run fetches the manifest into memory, reports its total size, creates a
 * staging folder, has Stage stream the listed files into it and then installs or discards that
 * folder. Data passes through sinks, whose false return is how a cancel, a size limit or a write
 * error stops a fetch. The shared cancel flag is polled from those sinks and tested again after
 * each fetch. The files of a transfer share one chunk queue and one flusher, and are staged one
 * after another.
 */
#include "platform/delivery/BundleTransfer.h"

#include "platform/delivery/BundleCache.h"
#include "platform/delivery/BundleSource.h"
#include "platform/delivery/ProgressSteps.h"
#include "platform/delivery/StagedFile.h"

namespace velmora::delivery {

namespace {

using platform::ContentResult;

// What may be received but not yet written: a few megabytes, in chunks larger than one network read.
constexpr std::size_t kQueuedChunks = 4;
// With four chunks this bounds the queue at 2 MiB.
constexpr std::size_t kChunkBytes = 512 * 1024;

std::string CancelledMessage(const std::string& label) { return "Download of '" + label + "' was cancelled"; }

// Keeps the manifest in memory, refusing anything beyond its limit.
class MemorySink final : public FetchSink {
public:
  MemorySink(std::uint64_t limit, const std::atomic<bool>& cancelled)
      : limit_(limit), cancelled_(cancelled) {}

  bool Write(const char* data, std::size_t size) override {
    // A chunk that would pass the limit is refused whole; reaching the limit exactly is allowed.
    // With a limit of 100 and 90 bytes held, 10 more fit and 11 do not.
    if (text_.size() + size > limit_) {
      tooLarge_ = true;
      return false;
    }
    text_.append(data, size);
    return true;
  }
  bool Progress(std::uint64_t) override { return !cancelled_.load(); }

  const std::string& Text() const { return text_; }
  bool TooLarge() const { return tooLarge_; }

private:
  std::uint64_t limit_;
  const std::atomic<bool>& cancelled_;
  std::string text_;
  bool tooLarge_ = false;
};

// Streams one file into its staged copy and turns its byte count into bundle progress.
class StagedFileSink final : public FetchSink {
public:
  StagedFileSink(StagedFile& file, const std::atomic<bool>& cancelled,
                 std::function<void(std::uint64_t)> progress)
      : file_(file), cancelled_(cancelled), progress_(std::move(progress)) {}

  bool Write(const char* data, std::size_t size) override {
    return !cancelled_.load() && file_.Write(data, size);
  }
  bool Progress(std::uint64_t received) override {
    if (cancelled_.load()) {
      return false;
    }
    progress_(received);
    return true;
  }

private:
  StagedFile& file_;
  const std::atomic<bool>& cancelled_;
  std::function<void(std::uint64_t)> progress_;
};

} // namespace

ContentResult<BundleManifest> FetchManifest(BundleSource& source, const std::string& label,
                                            std::uint64_t maxBytes, const std::atomic<bool>& cancelled) {
  using Result = ContentResult<BundleManifest>;
  MemorySink sink(maxBytes, cancelled);
  const auto fetched = source.Fetch(label + "/" + std::string(BundleManifest::kFileName), sink);
  // A cancel and an oversized manifest both end the fetch through the sink, so they are tested
  // first; otherwise they would be reported as a failed fetch.
  if (cancelled.load()) {
    return Result::Failure(CancelledMessage(label));
  }
  if (sink.TooLarge()) {
    return Result::Failure("Manifest of bundle '" + label + "' is larger than " + std::to_string(maxBytes) +
                           " bytes");
  }
  if (!fetched.Ok()) {
    return Result::Failure("Could not fetch the manifest of bundle '" + label +
                           "': " + fetched.ErrorMessage());
  }
  return BundleManifest::Parse(sink.Text(), label);
}

BundleTransfer::BundleTransfer(std::string label, BundleCache& cache, BundleSource& source,
                               const DeliveryOptions& options, const std::atomic<bool>& cancelled,
                               Progress progress)
    : label_(std::move(label)), cache_(cache), source_(source), options_(options), cancelled_(cancelled),
      progress_(std::move(progress)), chunks_(kQueuedChunks, kChunkBytes) {}

// A cancel wins over the given reason, because an error that surfaces after one may be just its
// consequence.
ContentResult<std::uint64_t> BundleTransfer::Failure(const std::string& why) const {
  return ContentResult<std::uint64_t>::Failure(
      cancelled_.load() ? CancelledMessage(label_) : "Download of '" + label_ + "' failed: " + why);
}

ContentResult<std::uint64_t> BundleTransfer::Run() {
  const auto manifest = FetchManifest(source_, label_, options_.maxManifestBytes, cancelled_);
  if (!manifest.Ok()) {
    // FetchManifest's message already names the bundle, so it is passed on without the prefix
    // Failure would add.
    return cancelled_.load() ? Failure("") : ContentResult<std::uint64_t>::Failure(manifest.ErrorMessage());
  }
  if (sized_) {
    sized_(manifest.Value().TotalSize());
  }
  auto staging = cache_.CreateStaging(label_);
  if (!staging.Ok()) {
    return Failure(staging.ErrorMessage());
  }
  ProgressSteps steps(manifest.Value().TotalSize(), progress_);
  // Stage only reports a failure and leaves its folder behind; once it has run, the code below
  // either installs the folder or discards it.
  auto staged = Stage(manifest.Value(), staging.Value(), steps);
  // Every staged file is on the disk (and closed) before the folder is moved or deleted.
  const std::string unflushed = flusher_.Wait();
  // A failed flush turns a successful stage into a failure, while an earlier Stage error is kept
  // as the first cause.
  if (staged.Ok() && !unflushed.empty()) {
    staged = Failure(unflushed);
  }
  if (staged.Ok()) {
    auto installed = cache_.Install(staging.Value(), label_);
    if (installed.Ok()) {
      // Called only after Install succeeds, so that a failed install is not reported as complete.
      steps.Complete();
      return staged;
    }
    staged = Failure(installed.ErrorMessage());
  }
  cache_.Discard(staging.Value());
  return staged;
}

ContentResult<std::uint64_t> BundleTransfer::Stage(const BundleManifest& manifest,
                                                   const std::filesystem::path& staging,
                                                   ProgressSteps& steps) {
  std::uint64_t done = 0;
  steps.Bytes(0);
  for (const auto& file : manifest.files) {
    StagedFile staged(staging / file.path, file.path, file.size, options_.write, chunks_, flusher_);
    if (!staged.Open()) {
      return Failure(staged.Error());
    }
    // Adds this file's bytes to those of the files before it: with 100 bytes done and 20 received,
    // the steps are given 120.
    StagedFileSink sink(staged, cancelled_, [&](std::uint64_t received) { steps.Bytes(done + received); });
    const auto fetched = source_.Fetch(label_ + "/" + file.path, sink);
    // Checked before the fetch result, because a failed write also stops the fetch and the file's
    // own error is the cause worth reporting.
    if (!staged.Error().empty()) {
      return Failure(staged.Error());
    }
    // The flag is tested as well because a cancel can arrive after the last byte, when the fetch
    // itself succeeded.
    if (!fetched.Ok() || cancelled_.load()) {
      return Failure(fetched.ErrorMessage());
    }
    if (!staged.Finish()) {
      return Failure(staged.Error());
    }
    // The size is compared before the digest so that a short file is reported as incomplete rather
    // than corrupted.
    if (staged.Written() != file.size) {
      return Failure("'" + file.path + "' is incomplete: " + std::to_string(staged.Written()) + " of " +
                     std::to_string(file.size) + " bytes");
    }
    if (staged.DigestHex() != file.sha256) {
      return Failure("'" + file.path + "' is corrupted: its SHA-256 does not match the manifest");
    }
    done += file.size;
    steps.Bytes(done);
  }
  // Written last: a cached copy counts only once its manifest is there.
  const std::string record = manifest.ToJson();
  StagedFile manifestFile(staging / BundleManifest::kFileName, std::string(BundleManifest::kFileName),
                          record.size(), options_.write, chunks_, flusher_);
  if (!manifestFile.Open() || !manifestFile.Write(record.data(), record.size()) || !manifestFile.Finish()) {
    return Failure(manifestFile.Error());
  }
  return ContentResult<std::uint64_t>::Success(done);
}

} // namespace velmora::delivery
