#include "ScenarioRunner.h"

#include "EventStoreSteps.h"
#include "RealServices.h"
#include "StateSnapshot.h"
#include "StepContext.h"
#include "StepTable.h"
#include "Transcript.h"
#include "core/MainScene.h"
#include "engine/World.h"
#include "platform/Settings.h"
#include "platform/sim/SimDevice.h"
#include "platform/sim/SimPreferences.h"
#include "platform/sim/TranscriptLogSink.h"
#include "platform/sim/ar/SimArProvider.h"
#include "platform/sim/ar/SimArSettings.h"
#include "platform/sim/ar/SimWorld.h"

#include <atomic>
#include <chrono>
#include <fstream>
#include <iostream>

namespace velmora::runner {

namespace {

using nlohmann::json;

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
    Finish(status);
    return status;
  }

private:
  // --- set-up

  bool Setup(std::string& error) {
    sim::DeviceConfig config;
    if (!sim::ParseDeviceConfig(scenario_.device, config, error)) {
      error = scenario_.file.string() + ": " + error;
      return false;
    }
    config.folder = options_.device;
    fps_ = config.fps;

    // Settings: the file, then the environment, then the scenario.
    if (!options_.settings.empty() && !settings_.LoadFile(options_.settings, error))
      return false;
    settings_.LoadEnvironment();
    if (!settings_.Apply(scenario_.settings, "scenario settings", error)) {
      error = scenario_.file.string() + ": " + error;
      return false;
    }
    settings_.ResolveContentDir(options_.contentDir);

    if (!LoadWorld(error))
      return false;

    sim::SimDeviceOptions deviceOptions;
    deviceOptions.console = options_.console;
    auto transcript = sim::TranscriptLogSink::Create(options_.out / "log.jsonl", error);
    if (!transcript)
      return false;
    transcript->SetStampSource([this] {
      const std::int64_t frame = frame_.load();
      return sim::LogStamp{frame, static_cast<double>(frame) / fps_};
    });
    deviceOptions.sinks.push_back(std::move(transcript));
    device_ = sim::SimDevice::Create(config, std::move(deviceOptions), error);
    if (!device_)
      return false;

    // Preferences of the scenario are written before start-up, as a previous run would have left them.
    for (const auto& [key, value] : scenario_.prefs.items()) {
      if (value.is_string())
        device_->Preferences().SetString(key, value.get<std::string>());
      else
        device_->Preferences().SetInt(key, value.get<int>());
    }

    platform::Services services = device_->TakeServices();
    auto simWorld = sim::SimWorld::FromJson(worldData_, error);
    if (!simWorld) {
      error = "world: " + error;
      return false;
    }
    auto ar =
        std::make_unique<sim::SimArProvider>(std::move(*simWorld), sim::ArSettingsFor(device_->Config()));
    ar_ = ar.get();
    services.ar = std::move(ar);
    world_ = std::make_unique<engine::World>(std::move(services), engine::WorldConfig{fps_});
    device_->SetDispatcher(&world_->Dispatcher());
    // Log lines carry the frame they were written in.
    world_->AddInputStep([this] { frame_.store(world_->Frame()); });
    world_->Log().Info("Deployment settings:\n" + settings_.Describe());
    if (!AttachRealServices(*world_, settings_, device_->Folder(), error))
      return false;
    WatchStoredAnswers(*world_);
    if (!BuildMainScene(*world_, MainSceneConfig{options_.contentDir}, error))
      return false;
    return true;
  }

  bool LoadWorld(std::string& error) {
    if (scenario_.world.is_object()) {
      worldData_ = scenario_.world;
      return true;
    }
    const std::filesystem::path file = options_.contentDir / scenario_.world.get<std::string>();
    std::ifstream in(file);
    if (!in) {
      error = scenario_.file.string() + ": world: cannot open " + file.string();
      return false;
    }
    try {
      worldData_ = json::parse(in);
    } catch (const json::exception& e) {
      error = file.string() + ": not valid JSON: " + e.what();
      return false;
    }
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
    return definition->handler(*steps_, step[action], step, failure);
  }

  void Step() { world_->Step(); }

  json Snapshot() { return BuildSnapshot(*world_, *device_); }

  // --- end of the run

  void Finish(RunStatus status) {
    json state = Snapshot();
    world_->Quit();
    // Pending platform work gets up to 5 s of wall time to post its completions.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!world_->Dispatcher().Empty() && std::chrono::steady_clock::now() < deadline)
      Step();
    TranscriptFiles files;
    files.state = std::move(state);
    files.results = results_;
    files.passed = status == RunStatus::Passed;
    files.scenario = scenario_.name;
    WriteTranscript(options_.out, files, *device_);
  }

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

  const Scenario& scenario_;
  const RunOptions& options_;
  int fps_ = 60;
  platform::Settings settings_;
  json worldData_;
  std::unique_ptr<sim::SimDevice> device_;
  sim::SimArProvider* ar_ = nullptr; // owned by the world's services
  std::unique_ptr<engine::World> world_;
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
    const bool empty = std::filesystem::is_empty(out, ec);
    if (!empty && !std::filesystem::exists(out / "result.json", ec)) {
      error =
          out.string() + " is not empty and holds no earlier transcript (result.json); refusing to empty it";
      return false;
    }
    for (const auto& entry : std::filesystem::directory_iterator(out, ec))
      std::filesystem::remove_all(entry.path(), ec);
  }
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
