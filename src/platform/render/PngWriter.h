#pragma once

#include "platform/render/PngFile.h"
#include "platform/render/RgbaImage.h"

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace velmora::render {

// Writes PNG files on a thread of its own, so that encoding a frame does not hold up the next one. The
// file is created when the picture is handed over, so a path that cannot be written fails at once;
// pictures are encoded in the order given. Wait() (and the destructor) returns when every file is written.
// What became of each file is kept until it is taken, by Wait() or, without waiting, by TakeOutcomes().
class PngWriter {
public:
  PngWriter() = default;
  ~PngWriter();
  PngWriter(const PngWriter&) = delete;
  PngWriter& operator=(const PngWriter&) = delete;

  struct Outcome {
    std::filesystem::path file;
    std::string error; // empty: written
  };

  // False with a message when the file cannot be created; the picture is then dropped.
  bool Write(const std::filesystem::path& file, RgbaImage picture, std::string& error, int level = 1);
  // Blocks until every picture handed over is written; the outcomes not taken yet, in the order the
  // pictures were handed over.
  std::vector<Outcome> Wait();
  // The outcomes of the files finished since the last call, without waiting for the others.
  std::vector<Outcome> TakeOutcomes();
  // A picture whose file is written, to draw the next frame into without a new allocation; empty when
  // none is free.
  RgbaImage TakeSpare();

private:
  struct Job {
    PngFileHandle out;
    std::filesystem::path file;
    RgbaImage picture;
    int level = 1;
  };
  void Run();

  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Job> jobs_;
  bool busy_ = false;
  bool stopping_ = false;
  std::vector<Outcome> outcomes_;
  RgbaImage spare_;
  std::thread worker_;
};

} // namespace velmora::render
