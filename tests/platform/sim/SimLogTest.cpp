/*
 * Sends messages through SimLog and checks what its sinks store: a list in memory, a JSON-lines
 * transcript and console text. SimLog passes each message with its level to the sinks added to it,
 * and the transcript adds a frame and time from its stamp source. The tests read the written files
 * back while the log still exists. One message must stay one line in both file formats, even when
 * it contains a line break or comes from several threads at once.
 */
#include "platform/sim/SimLog.h"

#include "platform/sim/ConsoleLogSink.h"
#include "platform/sim/DeviceFolder.h"
#include "platform/sim/MemoryLogSink.h"
#include "platform/sim/TranscriptLogSink.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <thread>

namespace velmora::sim {
namespace {

using platform::LogLevel;

std::vector<std::string> ReadLines(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    lines.push_back(line);
  }
  return lines;
}

class SimLogTest : public ::testing::Test {
protected:
  void SetUp() override {
    std::string error;
    folder_ = DeviceFolder::CreateTemporary(error);
    ASSERT_TRUE(folder_) << error;
  }
  std::shared_ptr<DeviceFolder> folder_;
};

TEST_F(SimLogTest, EverySinkGetsOneLinePerMessage) {
  SimLog log;
  // The log takes ownership and AddSink returns the sink it now holds, so this pointer is good for
  // as long as the log lives.
  auto* capture = static_cast<MemoryLogSink*>(log.AddSink(std::make_unique<MemoryLogSink>()));
  std::string error;
  auto transcriptFile = folder_->Path() / "log.jsonl";
  auto transcript = TranscriptLogSink::Create(transcriptFile, error);
  ASSERT_TRUE(transcript) << error;
  LogStamp stamp{0, 0.0};
  // The source is asked at each write and captures stamp by reference, so assigning stamp between
  // messages changes the stamps that follow.
  transcript->SetStampSource([&stamp] { return stamp; });
  log.AddSink(std::move(transcript));
  auto consoleFile = folder_->Path() / "console.txt";
  std::FILE* console = std::fopen(consoleFile.c_str(), "w");
  ASSERT_NE(console, nullptr);
  log.AddSink(std::make_unique<ConsoleLogSink>(console));

  log.Info("App state: Home");
  stamp = {30, 0.5};
  log.Error("Connection Error: timeout\n Laoding from file");
  log.Warning("quote \" and tab \t");

  // The transcript is still open here, so its lines must have reached the file as they were
  // written.
  auto lines = ReadLines(transcriptFile);
  ASSERT_EQ(lines.size(), 3u);
  auto first = nlohmann::json::parse(lines[0]);
  EXPECT_EQ(first,
            (nlohmann::json{{"frame", 0}, {"time", 0.0}, {"level", "info"}, {"message", "App state: Home"}}));
  auto second = nlohmann::json::parse(lines[1]);
  EXPECT_EQ(second["frame"], 30);
  EXPECT_DOUBLE_EQ(second["time"].get<double>(), 0.5);
  EXPECT_EQ(second["level"], "error");
  EXPECT_EQ(second["message"], "Connection Error: timeout\n Laoding from file");
  EXPECT_EQ(nlohmann::json::parse(lines[2])["message"], "quote \" and tab \t");

  // Closing flushes the buffered console text before it is read. The console sink still holds this
  // pointer, so nothing may be logged from here on.
  std::fclose(console);
  auto consoleLines = ReadLines(consoleFile);
  ASSERT_EQ(consoleLines.size(), 3u);
  EXPECT_EQ(consoleLines[0], "[info] App state: Home");
  // The line break is written as a backslash and an n, which keeps the message on one line.
  EXPECT_EQ(consoleLines[1], "[error] Connection Error: timeout\\n Laoding from file");

  ASSERT_EQ(capture->Count(), 3u);
  EXPECT_EQ(capture->Lines()[1].level, LogLevel::Error);
}

TEST_F(SimLogTest, CaptureFindsTextFromAnIndexAndByLevel) {
  MemoryLogSink capture;
  capture.Write(LogLevel::Info, "App state: Home");
  capture.Write(LogLevel::Error, "Sign-in encountered an error.");
  capture.Write(LogLevel::Info, "App state: Placement");

  EXPECT_EQ(capture.Find("App state"), 0u);
  EXPECT_EQ(capture.Find("App state", 1), 2u);
  EXPECT_EQ(capture.Find("App state", 3), std::nullopt);
  EXPECT_TRUE(capture.Contains("Sign-in", LogLevel::Error));
  EXPECT_FALSE(capture.Contains("Sign-in", LogLevel::Info));
  capture.Clear();
  EXPECT_EQ(capture.Count(), 0u);
}

TEST_F(SimLogTest, WritesFromSeveralThreadsKeepLinesWhole) {
  SimLog log;
  std::string error;
  auto file = folder_->Path() / "log.jsonl";
  auto transcript = TranscriptLogSink::Create(file, error);
  ASSERT_TRUE(transcript) << error;
  log.AddSink(std::move(transcript));
  auto* capture = static_cast<MemoryLogSink*>(log.AddSink(std::make_unique<MemoryLogSink>()));

  std::vector<std::thread> writers;
  // Four threads with 200 messages each give the 800 lines expected in both sinks. A line torn by
  // another thread would fail to parse as JSON.
  for (int t = 0; t < 4; ++t) {
    writers.emplace_back([&log, t] {
      for (int i = 0; i < 200; ++i) {
        log.Info("writer " + std::to_string(t) + " line " + std::to_string(i));
      }
    });
  }
  for (auto& writer : writers) {
    writer.join();
  }
  EXPECT_EQ(capture->Count(), 800u);
  auto lines = ReadLines(file);
  ASSERT_EQ(lines.size(), 800u);
  for (const auto& line : lines) {
    EXPECT_TRUE(nlohmann::json::accept(line)) << line;
  }
}

TEST_F(SimLogTest, TranscriptCannotBeCreatedInAMissingFolder) {
  std::string error;
  EXPECT_FALSE(TranscriptLogSink::Create(folder_->Path() / "missing" / "log.jsonl", error));
  EXPECT_NE(error.find("log.jsonl"), std::string::npos);
}

} // namespace
} // namespace velmora::sim
