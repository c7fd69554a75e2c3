/*
 * Carries one checked scenario from set-up to its transcript. A Session configures and launches
 * the simulated device and world, hands each step to the handler found for its action, and stops
 * at the first step that fails. It then waits for the screenshots, snapshots the state, quits the
 * world, lets pending work drain and writes the transcript. When set-up fails, no step runs and a
 * result.json with the reason takes the transcript's place. Emptying the output folder beforehand
 * is a separate call, which RunScenario does not make itself.
 */
#include "ScenarioRunner.h"

#include "AudioRecording.h"
#include "EventStoreSteps.h"
#include "StateSnapshot.h"
#include "StepContext.h"
#include "StepTable.h"
#include "Transcript.h"
#include "engine/World.h"
#include "platform/InputLimits.h"
#include "platform/Settings.h"
#include "platform/media/FfmpegScreenRecorder.h"
#include "platform/sim/SimDevice.h"
#include "platform/sim/SimPreferences.h"
#include "platform/sim/TranscriptLogSink.h"
#include "platform/sim/ar/SimARProvider.h"
#include "startup/Launch.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <fstream>
#include <iostream>

namespace velmora::runner {

namespace {

using nlohmann::json;

// One run, used once: Setup fills the members that the steps and Finish then rely on. Members are
// destroyed in reverse order of declaration, so steps_ and audio_ go before world_, and world_
// before device_; moving a declaration changes that order.
class Session {
public:
  Session(const Scenario& scenario, const RunOptions& options) : scenario_(scenario), options_(options) {}

  RunStatus Run() {
    std::string error;
    if (!Setup(error)) {
      std::cerr << "velmora run: " << error << "\n";
      WriteResultOnly(error);
      return RunStatus::CannotRun;
    }
    steps_ = std::make_unique<StepContext>(*world_, *device_, *ar_, fps_, worldData_, options_.contentDir,
                                           options_.out);
    RunStatus status = RunStatus::Passed;
    for (std::size_t i = 0; i < scenario_.steps.size(); ++i) {
      const json& step = scenario_.steps[i];
      std::string failure;
      const bool held = Execute(step, failure);
      // Steps are numbered from 1 here, so steps[3] of the scenario is reported as step 4. The
      // frame is read after the handler returns, so it is the frame the step ended in.
      json entry = {{"step", i + 1},
                    {"action", ActionOf(step)},
                    {"result", held ? "pass" : "fail"},
                    {"frame", world_->Frame()}};
      if (step.contains("note"))
        entry["note"] = step["note"];
      if (!held) {
        entry["failure"] = failure;
        std::cerr << "velmora run: step " << i + 1 << " (" << ActionOf(step) << ") failed: " << failure
                  << "\n";
        results_.push_back(std::move(entry));
        status = RunStatus::Failed;
        break;
      }
      results_.push_back(std::move(entry));
    }
    // Screenshots are encoded while the run goes on; the transcript has them all.
    for (const std::string& unwritten : steps_->FinishScreenshots()) {
      std::cerr << "velmora run: screenshot not written: " << unwritten << "\n";
      world_->Log().Error("Screenshot not written: " + unwritten);
      // At most one failing entry ends the results: if a step or an earlier screenshot has already
      // failed, the message goes just to stderr and the log. After five passed steps the first
      // unwritten screenshot becomes entry 6.
      if (status == RunStatus::Passed)
        results_.push_back({{"step", results_.size() + 1},
                            {"action", "screenshot"},
                            {"result", "fail"},
                            {"failure", unwritten},
                            {"frame", world_->Frame()}});
      status = RunStatus::Failed;
    }
    return Finish(status);
  }

private:
  // --- set-up

  bool Setup(std::string& error) {
    startup::AppOptions app;
    if (!sim::ParseDeviceConfig(scenario_.device, app.device, error)) {
      error = scenario_.file.string() + ": " + error;
      return false;
    }
    app.device.folder = options_.device;
    app.virtualTime = true;
    fps_ = app.device.fps;

    // Settings: the file, then the environment, then the scenario.
    platform::Settings& settings = app.settings.emplace();
    if (!options_.settings.empty() && !settings.LoadFile(options_.settings, error))
      return false;
    settings.LoadEnvironment();
    if (!settings.Apply(scenario_.settings, "scenario settings", error)) {
      error = scenario_.file.string() + ": " + error;
      return false;
    }
    settings.ResolveContentDir(options_.contentDir);

    // A world that cannot be read ends set-up here, before log.jsonl is created or anything is
    // launched.
    if (!LoadWorld(error))
      return false;

    app.contentDir = options_.contentDir;
    app.deviceOptions.console = options_.console;
    auto transcript = sim::TranscriptLogSink::Create(options_.out / "log.jsonl", error);
    if (!transcript)
      return false;
    // Stamps come from frame_ because world_ is still null while Launch runs. At 60 fps, frame 90
    // is stamped as 1.5 seconds.
    transcript->SetStampSource([this] {
      const std::int64_t frame = frame_.load();
      return sim::LogStamp{frame, static_cast<double>(frame) / fps_};
    });
    transcript->ShowPathsRelativeTo(options_.contentDir,
                                    std::string(platform::Settings::ContentDirPlaceholder));
    sim::TranscriptLogSink* sink = transcript.get();
    app.onDevice = [sink](const sim::SimDevice& device) { sink->ShowPathsRelativeTo(device.Folder(), "."); };
    app.deviceOptions.sinks.push_back(std::move(transcript));
    app.prefs = scenario_.prefs;
    app.worldData = worldData_;
    std::string audioError;
    // The hook captures audioError by reference, so it must run while Setup is still on the stack,
    // that is, inside Launch. On failure it leaves audio_ null, and that is how the check after
    // Launch learns of it.
    app.beforeScene = [this, &audioError](engine::World& world) {
      // Log lines carry the frame they were written in.
      world.AddInputStep([this, &world] { frame_.store(world.Frame()); });
      // A recording finished in one frame completes in the next, however fast the encoder is.
      if (auto* recorder = dynamic_cast<media::FfmpegScreenRecorder*>(world.Services().screenRecorder.get()))
        world.AddInputStep([recorder] { recorder->SettleFinishes(); });
      // As a phone ends an application: at once, with nothing flushed or closed on the way.
      if (const std::int64_t at = options_.killAtFrame; at > 0)
        world.AddInputStep([at, &world] {
          // SIGKILL cannot be caught, so no destructor runs and Finish does not get to write the
          // transcript.
          if (world.Frame() >= at)
            std::raise(SIGKILL);
        });
      WatchStoredAnswers(world);
      const bool record = options_.audio || scenario_.audio;
      audio_ = AudioRecording::Start(world, record ? options_.out / "audio.wav" : std::filesystem::path(),
                                     audioError);
    };
    std::optional<startup::Launched> launched = startup::Launch(std::move(app), error);
    if (!launched)
      return false;
    if (!audio_) {
      error = audioError;
      return false;
    }
    device_ = std::move(launched->device);
    world_ = std::move(launched->world);
    ar_ = launched->ar;
    return true;
  }

  // Fills worldData_ from an inline object as it stands, or from a JSON file found through the
  // content folder. The field must be an object or a string: get<std::string>() throws on other
  // JSON types.
  bool LoadWorld(std::string& error) {
    if (scenario_.world.is_object()) {
      worldData_ = scenario_.world;
      return true;
    }
    const std::filesystem::path file = options_.contentDir / scenario_.world.get<std::string>();
    std::error_code missing;
    if (!std::filesystem::exists(file, missing)) {
      error = scenario_.file.string() + ": world: cannot open " + file.string();
      return false;
    }
    std::string wrong;
    auto data = platform::ReadJsonInput(file, platform::limits::kWorld, wrong);
    if (!data) {
      error = file.string() + ": " + wrong;
      return false;
    }
    worldData_ = std::move(*data);
    return true;
  }

  // --- steps

  // Scenarios are checked when read, so every action has a definition.
  bool Execute(const json& step, std::string& failure) {
    const std::string action = ActionOf(step);
    const StepDefinition* definition = FindStep(action);
    if (!definition) {
      failure = "unknown step \"" + action + "\"";
      return false;
    }
    // The handler gets the value under the action key as its body, and the whole step for the
    // other fields: for {"tap": X, "note": N} the body is X.
    return definition->handler(*steps_, step[action], step, failure);
  }

  void Step() { world_->Step(); }

  json Snapshot() { return BuildSnapshot(*world_, *device_); }

  // --- end of the run

  // Writes the transcript; returns the run's status, which a failed write of the device turns to failed.
  RunStatus Finish(RunStatus status) {
    // Taken before Quit and the drain, so the snapshot shows the world as the last step left it,
    // not after shutdown.
    json state = Snapshot();
    world_->Quit();
    // Pending platform work gets up to 5 s of wall time to post its completions.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Each pass runs a whole frame, so the world moves on past the snapshot. Work still pending at
    // the deadline is left behind and does not change the status.
    while (!world_->Dispatcher().Empty() && std::chrono::steady_clock::now() < deadline)
      Step();
    TranscriptFiles files;
    // A preference that could not be written is lost at the next launch: the run fails, whatever its steps.
    if (const sim::SimPreferences& prefs = device_->Preferences(); prefs.FailedSaves() > 0) {
      // Read after the drain, so failures during shutdown count too; a single one turns a passed
      // run into a failed one.
      files.failedWrite = "preferences: " + std::to_string(prefs.FailedSaves()) +
                          " write(s) failed, the last with: " + prefs.LastSaveError();
      std::cerr << "velmora run: " << files.failedWrite << "\n";
      status = RunStatus::Failed;
    }
    files.state = std::move(state);
    files.results = results_;
    files.passed = status == RunStatus::Passed;
    files.scenario = scenario_.name;
    WriteTranscript(options_.out, files, *device_);
    return status;
  }

  // What the failed set-up wrote, such as log.jsonl, is removed before result.json is written. The
  // steps array is still empty here, because no step has run.
  void WriteResultOnly(const std::string& error) {
    world_.reset();
    device_.reset();
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(options_.out, ec))
      std::filesystem::remove_all(entry.path(), ec);
    json result = {
        {"scenario", scenario_.name}, {"result", "cannot run"}, {"error", error}, {"steps", results_}};
    std::ofstream(options_.out / "result.json") << result.dump(2) << "\n";
  }

  // Both are references, so the caller's scenario and options must outlive the Session.
  const Scenario& scenario_;
  const RunOptions& options_;
  int fps_ = 60;
  json worldData_;
  std::unique_ptr<sim::SimDevice> device_;
  sim::SimARProvider* ar_ = nullptr; // owned by the world's services
  std::unique_ptr<engine::World> world_;
  std::unique_ptr<AudioRecording> audio_; // before world_ in destruction: its step goes with the world
  std::unique_ptr<StepContext> steps_; // before world_ in destruction: its renderer detaches from the world
  std::atomic<std::int64_t> frame_{0};
  json results_ = json::array();
};

} // namespace

bool PrepareOutputFolder(const std::filesystem::path& out, std::string& error) {
  std::error_code ec;
  if (std::filesystem::exists(out, ec)) {
    if (!std::filesystem::is_directory(out, ec)) {
      error = out.string() + " exists and is not a folder";
      return false;
    }
    // The check for foreign entries comes before the first removal, so a refused folder keeps its
    // content.
    if (const auto foreign = ForeignTranscriptEntry(out)) {
      error = out.string() + " holds " + foreign->filename().string() +
              ", which is not part of a transcript; refusing to empty it";
      return false;
    }
    for (const auto& entry : std::filesystem::directory_iterator(out, ec))
      std::filesystem::remove_all(entry.path(), ec);
  }
  // create_directories returns false for a folder that already exists, which is no error here; ec,
  // not the return value, tells of a failure.
  std::filesystem::create_directories(out, ec);
  if (ec) {
    error = "cannot create " + out.string() + ": " + ec.message();
    return false;
  }
  return true;
}

RunStatus RunScenario(const Scenario& scenario, const RunOptions& options) {
  Session session(scenario, options);
  return session.Run();
}

} // namespace velmora::runner
