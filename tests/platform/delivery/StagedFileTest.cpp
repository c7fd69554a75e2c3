#include "DeliveryFixtures.h"

#include "platform/delivery/ChunkQueue.h"
#include "platform/delivery/FileFlusher.h"
#include "platform/delivery/Sha256.h"
#include "platform/delivery/StagedFile.h"

#include <gmock/gmock.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <unistd.h>

namespace velmora::delivery {
namespace {

using namespace velmora::testing;

namespace fs = std::filesystem;
using ::testing::HasSubstr;

std::string Bytes(std::size_t size) {
  std::string bytes(size, '\0');
  std::mt19937 random(7);
  for (auto& byte : bytes) {
    byte = static_cast<char>(random());
  }
  return bytes;
}

class StagedFileTest : public ::testing::Test {
protected:
  fs::path PathOf(const std::string& name) const { return folder_.Path() / "staging" / name; }

  TempFolder folder_;
  ChunkQueue queue_{3, 4096}; // small buffers: most writes span two of them
  FileFlusher flusher_;
};

TEST_F(StagedFileTest, WritesOfAnySizeArriveWholeInOrderWithTheirDigest) {
  // Several files through the same queue, as in one bundle.
  for (const std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{4096}, std::size_t{300000}}) {
    SCOPED_TRACE(size);
    const std::string bytes = Bytes(size);
    const std::string name = "file" + std::to_string(size) + ".bin";
    StagedFile file(PathOf(name), name, size, nullptr, queue_, flusher_);
    ASSERT_TRUE(file.Open()) << file.Error();
    std::size_t done = 0;
    for (std::size_t step = 1; done < size; step = step * 3 % 9001 + 1) {
      const std::size_t take = std::min(step, size - done);
      ASSERT_TRUE(file.Write(bytes.data() + done, take)) << file.Error();
      done += take;
    }
    ASSERT_TRUE(file.Finish()) << file.Error();
    EXPECT_EQ(flusher_.Wait(), "");
    EXPECT_EQ(file.Written(), size);
    EXPECT_EQ(file.DigestHex(), Sha256::HexOf(bytes.data(), bytes.size()));
    EXPECT_EQ(ReadFileBytes(PathOf(name)), bytes);
  }
}

TEST_F(StagedFileTest, MoreThanTheManifestSaysIsRefusedAtOnce) {
  const std::string bytes = Bytes(100);
  StagedFile file(PathOf("small.bin"), "small.bin", 99, nullptr, queue_, flusher_);
  ASSERT_TRUE(file.Open());
  EXPECT_TRUE(file.Write(bytes.data(), 60));
  EXPECT_FALSE(file.Write(bytes.data() + 60, 40));
  EXPECT_THAT(file.Error(), HasSubstr("'small.bin' is larger than its manifest says (99 bytes)"));
}

TEST_F(StagedFileTest, AWriteErrorOnTheWorkerSurfacesWithTheSystemsReason) {
  // The disk fails after the first buffer: the receiving side learns of it at a later Write or at
  // Finish, never a success.
  std::size_t calls = 0;
  auto failing = [&calls](int fd, const void* data, std::size_t size) -> ssize_t {
    if (++calls > 1) {
      errno = EIO;
      return -1;
    }
    return ::write(fd, data, size);
  };
  const std::string bytes = Bytes(64 * 1024);
  StagedFile file(PathOf("broken.bin"), "broken.bin", bytes.size(), failing, queue_, flusher_);
  ASSERT_TRUE(file.Open());
  bool accepted = true;
  for (std::size_t done = 0; done < bytes.size() && accepted; done += 1024) {
    accepted = file.Write(bytes.data() + done, 1024);
  }
  const bool finished = accepted && file.Finish();
  EXPECT_FALSE(finished);
  EXPECT_THAT(file.Error(), HasSubstr("Could not write 'broken.bin'"));
  EXPECT_THAT(file.Error(), HasSubstr(std::strerror(EIO)));
}

TEST(FileFlusherTest, ClosesWhatItIsHandedAndReportsTheFirstFailedFlushByName) {
  TempFolder folder;
  FileFlusher flusher;
  const int file = ::open((folder.Path() / "a.bin").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
  ASSERT_GE(file, 0);
  ASSERT_EQ(::write(file, "abc", 3), 3);
  flusher.Flush(file, "a.bin");
  flusher.Close(file, "a.bin", true);
  EXPECT_EQ(flusher.Wait(), "");
  EXPECT_EQ(::fcntl(file, F_GETFD), -1); // closed by the flusher

  // A pipe cannot be flushed: the failure is kept, with the name, for the later Wait.
  int pipe[2];
  ASSERT_EQ(::pipe(pipe), 0);
  flusher.Close(pipe[0], "models/Monument.gltf", true);
  flusher.Close(pipe[1], "second.bin", true);
  EXPECT_EQ(flusher.Wait(), std::string("Could not write 'models/Monument.gltf': ") + std::strerror(EINVAL));
  EXPECT_EQ(::fcntl(pipe[0], F_GETFD), -1);
}

} // namespace
} // namespace velmora::delivery
