/*
 * Each asynchronous call becomes a job that RunAndPost begins on the dispatcher, runs on a worker
 * thread and completes with a result for the caller's callback. Download additionally registers a
 * cancel flag in the handle table, which Abort and the destructor set while RunTransfer is
 * working. The clearing, releasing and validity calls skip the workers and act on the calling
 * thread. The cache, the handle table and the stopping flag are therefore shared between callers
 * and workers, and the destructor raises the flags before it joins.
 */
#include "platform/delivery/DeliveryService.h"

#include "platform/Log.h"
#include "platform/MainThreadDispatcher.h"
#include "platform/delivery/BundlePaths.h"
#include "platform/delivery/BundleSource.h"
#include "platform/delivery/BundleTransfer.h"

#include <exception>

namespace velmora::delivery {

namespace fs = std::filesystem;
using platform::ContentHandle;
using platform::ContentResult;

namespace {

std::string InvalidLabel(const std::string& label) {
  return "Invalid content label '" + label + "': only a-z, 0-9, '_' and '-' are allowed";
}

std::string NotCached(const std::string& label) {
  return "Bundle '" + label + "' is not in the content cache";
}

} // namespace

// The cache reads its root from options_, not from the moved-from parameter, so options_ has to
// stay declared before cache_.
DeliveryService::DeliveryService(DeliveryOptions options, platform::MainThreadDispatcher& dispatcher)
    : options_(std::move(options)), dispatcher_(dispatcher), cache_(options_.cacheRoot) {}

// The flags go up before the join, otherwise the join would wait for transfers to run their full
// length. stopping_ reaches the manifest fetches of GetDownloadSize, which have no handle;
// CancelAll reaches the downloads.
DeliveryService::~DeliveryService() {
  stopping_.store(true);
  handles_.CancelAll();
  workers_.JoinAll();
}

template <typename T, typename Work>
void DeliveryService::RunAndPost(std::function<void(const ContentResult<T>&)> done, Work work,
                                 platform::WorkCost cost, std::function<void(float)> progress) {
  // The post lambda is copied into the worker closure and also kept for the failed start below.
  // Sharing the callback lets both copies refer to one function object and whatever state it
  // captured.
  auto shared = std::make_shared<std::function<void(const ContentResult<T>&)>>(std::move(done));
  // Begun on the calling thread before the worker exists, so both the work and the failed-start
  // path have an operation to complete.
  auto pending = dispatcher_.Begin(cost, std::move(progress));
  auto post = [pending, shared](ContentResult<T> result) {
    // The operation is completed even when the caller passed no callback; only the call to it is
    // skipped.
    pending->Complete([shared, result = std::move(result)] {
      if (*shared) {
        (*shared)(result);
      }
    });
  };
  const bool started = workers_.Run([post, pending, work = std::move(work)]() mutable {
    // An exception leaving a thread's function would terminate the process, so it is turned into a
    // failure result here.
    try {
      post(work(*pending));
    } catch (const std::exception& error) {
      post(ContentResult<T>::Failure(std::string("Content delivery failed: ") + error.what()));
    }
  });
  // post and pending were captured by copy, so they are still usable here and the caller hears of
  // the failure through the same route as any other result.
  if (!started) {
    post(ContentResult<T>::Failure("Content delivery could not start a worker thread"));
  }
}

void DeliveryService::Initialize(InitializeCallback done) {
  // Runs on the main thread, perhaps after the service is gone: holds the log, not the service.
  auto finish = [log = options_.log, done = std::move(done)](const ContentResult<bool>& result) {
    // The log is a raw pointer used when the callback finally runs, so it must outlive the
    // callbacks still waiting in the dispatcher.
    if (!result.Ok() && log != nullptr) {
      log->Warning(result.ErrorMessage());
    }
    if (done) {
      done(result.Ok());
    }
  };
  RunAndPost<bool>(
      std::move(finish),
      [this](platform::PendingWork&) {
        // Built only to check the base address and then dropped; every later operation builds its
        // own source. A bad address fails here before the cache is prepared.
        const auto source = MakeBundleSource(options_.baseAddress, options_.stallTimeout);
        if (!source.Ok()) {
          return ContentResult<bool>::Failure(source.ErrorMessage());
        }
        return cache_.Prepare();
      },
      platform::WorkCost::Local());
}

// Runs on the worker. The size reported is for the bytes to fetch, so a bundle already cached
// succeeds with 0 and the operation, begun as a network one, is changed to local.
ContentResult<std::uint64_t> DeliveryService::RunTransfer(const std::string& label,
                                                          const HandleTable::Transfer& transfer,
                                                          platform::PendingWork& pending) {
  if (cache_.Cached(label)) {
    pending.SetLocal();
    return ContentResult<std::uint64_t>::Success(0);
  }
  const auto source = MakeBundleSource(options_.baseAddress, options_.stallTimeout);
  if (!source.Ok()) {
    return ContentResult<std::uint64_t>::Failure("Download of '" + label +
                                                 "' failed: " + source.ErrorMessage());
  }
  // The transfer is given the object source points to and the cancel flag owned by the table's
  // shared pointer; both stay alive here until Run returns. OnSize is set before Run so that the
  // size can be passed on as soon as it is known.
  BundleTransfer run(label, cache_, *source.Value(), options_, *transfer.cancel,
                     [&pending](float fraction) { pending.Progress(fraction); });
  run.OnSize([&pending](std::uint64_t bytes) { pending.SetBytes(bytes); });
  return run.Run();
}

ContentHandle DeliveryService::Download(const std::string& label, ProgressCallback progress,
                                        DownloadCallback done) {
  // An invalid label still gets its failure through the callback, not from this call. The returned
  // 0 can never name an entry, since the table counts handles from 1.
  if (!IsValidLabel(label)) {
    RunAndPost<std::uint64_t>(
        std::move(done),
        [label](platform::PendingWork&) {
          return ContentResult<std::uint64_t>::Failure(InvalidLabel(label));
        },
        platform::WorkCost::Local());
    return 0;
  }
  // Registered before the worker starts, so the handle can be aborted even while the transfer has
  // not begun.
  const auto transfer = handles_.AddTransfer(label);
  // The wrapper is always callable, so an empty progress callback from the caller does no harm.
  auto report = [progress = std::move(progress)](float fraction) {
    if (progress) {
      progress(fraction);
    }
  };
  RunAndPost<std::uint64_t>(
      std::move(done),
      [this, label, transfer](platform::PendingWork& pending) {
        // Whatever happens, the handle ends with the transfer.
        struct EndTransfer {
          HandleTable& handles;
          ContentHandle handle;
          // Runs on a return and on an exception alike, and before RunAndPost posts the result. By
          // the time the callback runs, IsValid is already false for this handle.
          ~EndTransfer() { handles.EndTransfer(handle); }
        } end{handles_, transfer.handle};
        return RunTransfer(label, transfer, pending);
      },
      platform::WorkCost::NetworkBytesLater(), std::move(report));
  return transfer.handle;
}

// Only sets the flag and returns without waiting; the callback still comes from the transfer's own
// worker.
void DeliveryService::Abort(ContentHandle transfer) { handles_.Cancel(transfer); }

// Gives the bytes a download would fetch: 0 for a cached bundle, otherwise the total of the
// manifest fetched from the source. No handle is given out, so Abort cannot reach it; only
// stopping_ can end the fetch.
void DeliveryService::GetDownloadSize(const std::string& label, SizeCallback done) {
  RunAndPost<std::uint64_t>(
      std::move(done),
      [this, label](platform::PendingWork& pending) {
        using Result = ContentResult<std::uint64_t>;
        // Checked before the label is used to look into the cache or to fetch anything. The
        // operation was begun as a network one, so the paths that stay on the device correct its
        // cost.
        if (!IsValidLabel(label)) {
          pending.SetLocal();
          return Result::Failure(InvalidLabel(label));
        }
        if (cache_.Cached(label)) {
          pending.SetLocal();
          return Result::Success(0);
        }
        const auto source = MakeBundleSource(options_.baseAddress, options_.stallTimeout);
        if (!source.Ok()) {
          return Result::Failure(source.ErrorMessage());
        }
        const auto manifest = FetchManifest(*source.Value(), label, options_.maxManifestBytes, stopping_);
        if (!manifest.Ok()) {
          return Result::Failure(manifest.ErrorMessage());
        }
        return Result::Success(manifest.Value().TotalSize());
      },
      platform::WorkCost::NetworkBytesLater());
}

// Reads the cache only and never downloads; a bundle that is not cached is a failure.
void DeliveryService::LoadTemplate(const std::string& label, TemplateCallback done) {
  RunAndPost<platform::TemplateAsset>(
      std::move(done),
      [this, label](platform::PendingWork&) {
        using Result = ContentResult<platform::TemplateAsset>;
        if (!IsValidLabel(label)) {
          return Result::Failure(InvalidLabel(label));
        }
        const auto manifest = cache_.Cached(label);
        if (!manifest) {
          return Result::Failure(NotCached(label));
        }
        if (manifest->templatePath.empty()) {
          return Result::Failure("Bundle '" + label + "' has no template");
        }
        platform::TemplateAsset asset;
        // Made absolute so the path holds even when the cache root is relative. With a label
        // folder /c/intro and a template path ui/main.txt, file becomes /c/intro/ui/main.txt and
        // folder /c/intro/ui.
        asset.file = fs::absolute(cache_.LabelFolder(label) / manifest->templatePath).lexically_normal();
        asset.folder = asset.file.parent_path();
        // Taken last, after every check that can fail, so a failed load leaves no entry behind.
        asset.handle = handles_.AddLoad(label);
        return Result::Success(std::move(asset));
      },
      platform::WorkCost::Local());
}

// Follows the same steps as LoadTemplate, with the clip's path and a name in place of the folder.
void DeliveryService::LoadClip(const std::string& label, ClipCallback done) {
  RunAndPost<platform::ClipAsset>(
      std::move(done),
      [this, label](platform::PendingWork&) {
        using Result = ContentResult<platform::ClipAsset>;
        if (!IsValidLabel(label)) {
          return Result::Failure(InvalidLabel(label));
        }
        const auto manifest = cache_.Cached(label);
        if (!manifest) {
          return Result::Failure(NotCached(label));
        }
        if (manifest->clipPath.empty()) {
          return Result::Failure("Bundle '" + label + "' has no clip");
        }
        platform::ClipAsset asset;
        asset.file = fs::absolute(cache_.LabelFolder(label) / manifest->clipPath).lexically_normal();
        // The name is the file name without its last extension: clips/wave.v2.bin gives wave.v2.
        asset.name = asset.file.stem().string();
        asset.handle = handles_.AddLoad(label);
        return Result::Success(std::move(asset));
      },
      platform::WorkCost::Local());
}

// Works on the calling thread, disk access included. The load handles are dropped first, so none
// is still valid while its files are being removed, and they stay dropped if the removal fails.
ContentResult<bool> DeliveryService::ClearLabel(const std::string& label) {
  if (!IsValidLabel(label)) {
    return ContentResult<bool>::Failure(InvalidLabel(label));
  }
  handles_.ReleaseLoadsOf(label);
  try {
    return cache_.Remove(label);
  } catch (const std::exception& error) {
    return ContentResult<bool>::Failure("Could not remove bundle '" + label + "': " + error.what());
  }
}

// Ends the load handles of all labels before removing files; entries of running transfers stay in
// the table.
ContentResult<std::uint64_t> DeliveryService::ClearAll() {
  handles_.ReleaseAllLoads();
  try {
    return cache_.RemoveAll();
  } catch (const std::exception& error) {
    return ContentResult<std::uint64_t>::Failure(std::string("Could not clear the content cache: ") +
                                                 error.what());
  }
}

void DeliveryService::Release(ContentHandle handle) { handles_.Release(handle); }

bool DeliveryService::IsValid(ContentHandle handle) const { return handles_.IsValid(handle); }

} // namespace velmora::delivery
