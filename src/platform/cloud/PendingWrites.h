#pragma once

#include <cstddef>
#include <deque>
#include <filesystem>
#include <string>

namespace velmora::cloud {

// One write that the back end could not take yet: a whole document (Set) or one field (Update).
struct PendingWrite {
  std::string collection;
  std::string id;
  std::string field; // empty: a Set of the whole document
  std::string json;  // the document, or the field's value
  bool IsUpdate() const { return !field.empty(); }
};

// The writes waiting for an unreachable back end, oldest first, kept in one file of the device folder so
// that a restart of the application does not lose them. Every change rewrites the file atomically.
// A file that does not read is moved aside (FILE.corrupt) rather than overwritten. Used from one thread.
class PendingWrites {
public:
  explicit PendingWrites(std::filesystem::path file);

  bool Empty() const { return writes_.empty(); }
  std::size_t Size() const { return writes_.size(); }
  const PendingWrite& Front() const { return writes_.front(); }
  // Each returns the error of saving the file, empty when saved; memory is changed in any case.
  std::string Push(PendingWrite write);
  std::string Pop();
  // Why the file found at construction could not be read (it was moved aside), or empty.
  const std::string& LoadError() const { return loadError_; }

private:
  std::string Save() const;

  std::filesystem::path file_;
  std::deque<PendingWrite> writes_;
  std::string loadError_;
};

} // namespace velmora::cloud
