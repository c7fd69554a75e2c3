/*
 * Keeps unsent writes in a deque and mirrors it to one JSON file. The constructor fills the deque
 * from what an earlier run left; after that memory leads, and Push and Pop change the deque first
 * and then have Save write out the whole of it. An empty queue is stored as no file, so a missing
 * file and an empty queue mean the same at the next start.
 */
#include "platform/cloud/PendingWrites.h"

#include "platform/InputLimits.h"
#include "util/AtomicFileWrite.h"

#include <nlohmann/json.hpp>

#include <system_error>

namespace velmora::cloud {

namespace {

// Answers are small; a queue this long means the back end has been away for a very long session.
constexpr platform::JsonLimits kPendingFile{64 << 20, platform::limits::kMaxJsonDepth};

// A missing key leaves its member empty, which is how an entry without "field" becomes a Set; a
// key that holds something other than a string fails the entry.
bool ReadWrite(const nlohmann::json& entry, PendingWrite& write) {
  if (!entry.is_object())
    return false;
  for (auto [key, member] : {std::pair{"collection", &write.collection}, std::pair{"id", &write.id},
                             std::pair{"field", &write.field}, std::pair{"json", &write.json}}) {
    const auto it = entry.find(key);
    if (it != entry.end() && !it->is_string())
      return false;
    if (it != entry.end())
      *member = it->get<std::string>();
  }
  return !write.collection.empty() && !write.id.empty();
}

} // namespace

PendingWrites::PendingWrites(std::filesystem::path file) : file_(std::move(file)) {
  std::error_code missing;
  if (!std::filesystem::exists(file_, missing))
    return;
  std::string error;
  const auto document = platform::ReadJsonInput(file_, kPendingFile, error);
  const nlohmann::json* list = nullptr;
  if (document && document->is_object())
    if (const auto it = document->find("writes"); it != document->end() && it->is_array())
      list = &*it;
  bool ok = list != nullptr;
  // Loading is all or nothing: if the third of five entries is bad, the loop stops there and the
  // clear below drops the two good ones as well.
  for (std::size_t i = 0; ok && i < list->size(); ++i) {
    PendingWrite write;
    ok = ReadWrite((*list)[i], write);
    writes_.push_back(std::move(write));
  }
  if (!ok) {
    writes_.clear();
    loadError_ = file_.string() + (error.empty() ? std::string(": not a list of writes") : ": " + error);
    std::error_code ec;
    std::filesystem::rename(file_, file_.string() + ".corrupt", ec);
  }
}

std::string PendingWrites::Push(PendingWrite write) {
  writes_.push_back(std::move(write));
  return Save();
}

// The queue must not be empty: pop_front on an empty deque is undefined.
std::string PendingWrites::Pop() {
  writes_.pop_front();
  return Save();
}

std::string PendingWrites::Save() const {
  std::string error;
  if (writes_.empty()) {
    std::error_code ec;
    // A file that is already gone is no error for remove.
    std::filesystem::remove(file_, ec);
    return ec ? "cannot remove " + file_.string() + ": " + ec.message() : std::string();
  }
  nlohmann::json list = nlohmann::json::array();
  for (const PendingWrite& write : writes_) {
    nlohmann::json entry = {{"collection", write.collection}, {"id", write.id}, {"json", write.json}};
    if (write.IsUpdate())
      entry["field"] = write.field;
    list.push_back(std::move(entry));
  }
  util::ReplaceFileAtomically(file_, nlohmann::json{{"writes", list}}.dump(1) + "\n", error);
  return error;
}

} // namespace velmora::cloud
