/*
 * Writes each log message as one line of JSON, stamped by the stamp source and with known folder
 * paths shortened. Create opens the file and hands its handle to the sink, which closes it when
 * destroyed. ShowPathsRelativeTo fills the folder list that Relative applies to every message; one
 * mutex guards that list.
 */
#include "platform/sim/TranscriptLogSink.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>

namespace velmora::sim {

std::unique_ptr<TranscriptLogSink> TranscriptLogSink::Create(const std::filesystem::path& file,
                                                             std::string& error) {
  // Mode "w" empties a file that already exists, so a transcript starts afresh with each sink.
  std::FILE* handle = std::fopen(file.c_str(), "w");
  if (handle == nullptr) {
    error = "cannot create log transcript " + file.string() + ": " + std::strerror(errno);
    return nullptr;
  }
  return std::unique_ptr<TranscriptLogSink>(new TranscriptLogSink(handle));
}

TranscriptLogSink::~TranscriptLogSink() { std::fclose(file_); }

void TranscriptLogSink::SetStampSource(StampSource source) { stampSource_ = std::move(source); }

void TranscriptLogSink::ShowPathsRelativeTo(const std::filesystem::path& folder, std::string shownAs) {
  std::error_code ec;
  // A message may name the folder as it was given or with its symbolic links resolved, so both
  // forms are registered.
  std::vector<std::string> forms = {
      std::filesystem::absolute(folder, ec).lexically_normal().generic_string()};
  const auto canonical = std::filesystem::weakly_canonical(folder, ec);
  if (!ec)
    forms.push_back(canonical.generic_string());
  std::lock_guard lock(foldersMutex_);
  for (std::string form : forms) {
    while (form.size() > 1 && form.back() == '/')
      form.pop_back();
    // The root folder is left out, as it would match every slash in a message.
    if (form.size() > 1)
      folders_.push_back({form, shownAs});
  }
  std::stable_sort(folders_.begin(), folders_.end(),
                   [](const Folder& a, const Folder& b) { return a.path.size() > b.path.size(); });
}

std::string TranscriptLogSink::Relative(std::string_view message) const {
  std::string text(message);
  std::lock_guard lock(foldersMutex_);
  for (const Folder& folder : folders_) {
    for (auto at = text.find(folder.path); at != std::string::npos; at = text.find(folder.path, at)) {
      const std::size_t end = at + folder.path.size();
      // With "/tmp/dev" shown as ".", "/tmp/dev/data/x" becomes "data/x", "/tmp/dev" alone becomes
      // ".", and "/tmp/dev2" is left as it is.
      const bool inside = end < text.size() && text[end] == '/';
      if (end < text.size() && !inside && std::isalnum(static_cast<unsigned char>(text[end]))) {
        at = end; // a longer name that merely starts the same
        continue;
      }
      // Inside the device folder ("." shown): "data/x"; elsewhere "{content_dir}/bundles".
      const std::string shown = inside && folder.shownAs == "." ? std::string() : folder.shownAs;
      text.replace(at, inside && shown.empty() ? end + 1 - at : end - at, shown);
      // The search resumes after the inserted text, so a replacement is never itself searched for
      // the same folder.
      at += shown.size();
    }
  }
  return text;
}

void TranscriptLogSink::Write(platform::LogLevel level, std::string_view message) {
  LogStamp stamp = stampSource_ ? stampSource_() : LogStamp{};
  nlohmann::json line = {{"frame", stamp.frame},
                         {"time", stamp.time},
                         {"level", platform::ToString(level)},
                         {"message", Relative(message)}};
  // Replace rather than throw on text that is not UTF-8: a log line must never stop the run.
  std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  // The dump is compact and escapes line breaks inside the message, so this is the only one in the
  // record.
  text += '\n';
  std::fwrite(text.data(), 1, text.size(), file_);
  std::fflush(file_);
}

} // namespace velmora::sim
