#include "ScenarioRunner.h"

#include "AudioRecording.h"
#include "ElementLocator.h"
#include "EventStoreSteps.h"
#include "Expectations.h"
#include "MonumentTapStep.h"
#include "RealServices.h"
#include "ScreenshotStep.h"
#include "StateSnapshot.h"
#include "Transcript.h"
#include "core/MainScene.h"
#include "engine/World.h"
#include "engine/ui/InputField.h"
#include "platform/ArProvider.h"
#include "platform/Permissions.h"
#include "platform/Settings.h"
#include "platform/sim/MemoryLogSink.h"
#include "platform/sim/SimDevice.h"
#include "platform/sim/SimFocus.h"
#include "platform/sim/SimNetwork.h"
#include "platform/sim/SimPermissions.h"
#include "platform/sim/SimPreferences.h"
#include "platform/sim/SimTouches.h"
#include "platform/sim/TranscriptLogSink.h"
#include "platform/sim/ar/SimArProvider.h"
#include "platform/sim/ar/SimArSettings.h"
#include "platform/sim/ar/SimGeometry.h"
#include "platform/sim/ar/SimWorld.h"

#include <glm/glm.hpp>
#include <glm/gtc/constants.hpp>

#include <atomic>
#include <chrono>
#include <cmath>
#include <fstream>
#include <iostream>
#include <set>

namespace velmora::runner {

namespace {

using nlohmann::json;
using platform::TouchPhase;
using sim::ScriptedTouch;

// Raised by a step the runner cannot carry out in this build.
struct NotSupported {
  std::string what;
};

glm::vec2 Vec2(const json& value) { return {value[0].get<float>(), value[1].get<float>()}; }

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
    RunStatus status = RunStatus::Passed;
    for (std::size_t i = 0; i < scenario_.steps.size(); ++i) {
      const json& step = scenario_.steps[i];
      std::string failure;
      bool held = false;
      try {
        held = Execute(step, failure);
      } catch (const NotSupported& unsupported) {
        std::cerr << "velmora run: step " << i + 1 << " (" << ActionOf(step) << "): " << unsupported.what
                  << " is not supported yet\n";
        results_.push_back({{"step", i + 1}, {"action", ActionOf(step)}, {"result", "not supported"}});
        status = RunStatus::CannotRun;
        break;
      }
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
    audio_ = AudioRecording::Start(
        *world_, options_.audio || scenario_.audio ? options_.out / "audio.wav" : std::filesystem::path(),
        error);
    if (!audio_)
      return false;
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

  // --- frames and touches

  void Step() { world_->Step(); }
  void StepFrames(std::int64_t count) {
    for (std::int64_t i = 0; i < count; ++i)
      Step();
  }
  std::int64_t FramesFor(double seconds) const {
    return std::max<std::int64_t>(1, static_cast<std::int64_t>(std::ceil(seconds * fps_ - 1e-9)));
  }
  glm::vec2 ScreenSize() const {
    return {static_cast<float>(device_->Config().screenWidth),
            static_cast<float>(device_->Config().screenHeight)};
  }
  void Touch(std::vector<ScriptedTouch> frame) {
    device_->Touches().QueueFrame(std::move(frame));
    Step();
  }

  // Resolves a tap target to a point; fails with a reason.
  std::optional<glm::vec2> Target(const json& target, std::string& why) {
    if (target.is_array())
      return Vec2(target);
    const std::string viewName = target["view"].get<std::string>();
    const std::string elementName = target["element"].get<std::string>();
    engine::SceneObject* view = FindView(*world_, viewName);
    if (!view) {
      why = "no live view \"" + viewName + "\"";
      return std::nullopt;
    }
    engine::SceneObject* element = FindElement(*view, elementName);
    if (!element) {
      why = "view \"" + viewName + "\" has no element \"" + elementName + "\"";
      return std::nullopt;
    }
    return TapPoint(*element, ScreenSize(), why);
  }

  void Tap(glm::vec2 point) {
    Touch({{0, point, TouchPhase::Began}});
    Touch({{0, point, TouchPhase::Ended}});
  }

  void Hold(glm::vec2 point, double seconds) {
    Touch({{0, point, TouchPhase::Began}});
    const std::int64_t release = world_->Frame() + FramesFor(seconds);
    while (world_->Frame() + 1 < release)
      Touch({{0, point, TouchPhase::Stationary}});
    Touch({{0, point, TouchPhase::Ended}});
  }

  // Moves fingers along paths: positions(t) for t from 0 to 1, one sample per frame.
  template <class Positions> void Gesture(double seconds, Positions&& positions) {
    const std::int64_t samples = FramesFor(seconds);
    auto frameAt = [&](double t, TouchPhase phase) {
      std::vector<ScriptedTouch> frame;
      const std::vector<glm::vec2> points = positions(t);
      for (std::size_t f = 0; f < points.size(); ++f)
        frame.push_back({static_cast<int>(f), points[f], phase});
      return frame;
    };
    Touch(frameAt(0.0, TouchPhase::Began));
    for (std::int64_t i = 1; i <= samples; ++i)
      Touch(frameAt(static_cast<double>(i) / static_cast<double>(samples), TouchPhase::Moved));
    Touch(frameAt(1.0, TouchPhase::Ended));
  }

  // --- steps

  bool Execute(const json& step, std::string& failure) {
    const std::string action = ActionOf(step);
    const json& body = step[action];
    if (action == "wait") {
      StepFrames(FramesFor(body.get<double>()));
      return true;
    }
    if (action == "frames") {
      StepFrames(body.get<std::int64_t>());
      return true;
    }
    if (action == "wait_until")
      return WaitUntil(body, step.value("timeout", 10.0), failure);
    if (action == "tap" || action == "hold") {
      const auto point = Target(body, failure);
      if (!point)
        return false;
      if (action == "tap")
        Tap(*point);
      else
        Hold(*point, step.value("seconds", 1.0));
      return true;
    }
    if (action == "tap_monument") {
      const auto point = MonumentTapPoint(*world_, body.get<std::string>(), failure);
      if (!point)
        return false;
      Tap(*point);
      return true;
    }
    if (action == "touches") {
      for (const json& frame : body) {
        std::vector<ScriptedTouch> touches;
        for (const json& t : frame) {
          const auto phase = ParsePhase(t.value("phase", std::string("began")));
          if (!phase) {
            failure = "unknown touch phase " + t.value("phase", std::string());
            return false;
          }
          touches.push_back({t.value("id", 0), Vec2(t.at("pos")), *phase});
        }
        Touch(std::move(touches));
      }
      return true;
    }
    if (action == "drag") {
      const glm::vec2 from = Vec2(body["from"]), to = Vec2(body["to"]);
      const int fingers = body.value("fingers", 1);
      Gesture(body.value("seconds", 0.5), [&](double t) {
        const glm::vec2 p = glm::mix(from, to, static_cast<float>(t));
        std::vector<glm::vec2> points{p};
        if (fingers >= 2)
          points.push_back(p + glm::vec2(200.0f, 0.0f));
        return points;
      });
      return true;
    }
    if (action == "pinch") {
      const glm::vec2 centre = Vec2(body["centre"]);
      const float from = body["from"].get<float>(), to = body["to"].get<float>();
      Gesture(body.value("seconds", 0.5), [&](double t) {
        const float half = glm::mix(from, to, static_cast<float>(t)) * 0.5f;
        return std::vector<glm::vec2>{centre - glm::vec2(half, 0.0f), centre + glm::vec2(half, 0.0f)};
      });
      return true;
    }
    if (action == "twist") {
      const glm::vec2 centre = Vec2(body["centre"]);
      const float degrees = body["degrees"].get<float>();
      Gesture(body.value("seconds", 0.5), [&](double t) {
        const float angle = glm::radians(degrees * static_cast<float>(t));
        const glm::vec2 arm = 200.0f * glm::vec2(std::cos(angle), std::sin(angle));
        return std::vector<glm::vec2>{centre - arm, centre + arm};
      });
      return true;
    }
    if (action == "type")
      return Type(body, failure);
    if (action == "focus") {
      device_->Focus().Queue(body.get<bool>());
      Step();
      return true;
    }
    if (action == "permission") {
      for (const auto& [name, value] : body.items()) {
        const auto state = platform::ParsePermissionState(value.get<std::string>());
        if (!state) {
          failure = "unknown permission state " + value.dump();
          return false;
        }
        device_->Permissions().Set(name, *state);
      }
      Step();
      return true;
    }
    if (action == "answer_permission_request") {
      const auto state = platform::ParsePermissionState(body.get<std::string>());
      if (!state) {
        failure = "unknown permission state " + body.dump();
        return false;
      }
      if (!device_->Permissions().AnswerPendingRequest(*state)) {
        failure = "no permission dialog is pending";
        return false;
      }
      Step();
      return true;
    }
    if (action == "network") {
      device_->Network().SetReachable(body.get<bool>());
      Step();
      return true;
    }
    if (action == "publish_event")
      return PublishEvent(
          *world_, body, step["id"].get<std::string>(), [this] { Step(); }, failure);
    if (action == "camera") {
      ar_->SetCameraPose(PoseOf(body, CameraPose()));
      Step();
      return true;
    }
    if (action == "camera_to") {
      const platform::Pose from = CameraPose();
      const platform::Pose to = PoseOf(body, from);
      const std::int64_t frames = FramesFor(body.value("seconds", 1.0));
      for (std::int64_t i = 1; i <= frames; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(frames);
        ar_->SetCameraPose(
            {glm::mix(from.position, to.position, t), glm::slerp(from.rotation, to.rotation, t)});
        Step();
      }
      return true;
    }
    if (action == "marker") {
      const std::string name = body["name"].get<std::string>();
      const std::string state = body["state"].get<std::string>();
      std::optional<platform::TrackingState> forced;
      if (state != "auto") {
        forced = platform::ParseTrackingState(state);
        if (!forced) {
          failure = "unknown tracking state \"" + state + "\" (tracking, limited, none or auto)";
          return false;
        }
      }
      if (!ar_->ForceMarkerState(name, forced)) {
        failure = "the world has no marker \"" + name + "\"";
        return false;
      }
      Step();
      return true;
    }
    if (action == "screenshot")
      return Screenshots().Take(body, failure);
    if (action == "expect")
      return CheckExpectations(body, Snapshot(), failure);
    if (action == "expect_log" || action == "expect_no_log") {
      const std::string text = body.get<std::string>();
      const auto found = device_->LogCapture().Find(text, logCursor_);
      const std::size_t end = device_->LogCapture().Count();
      if (action == "expect_log") {
        logCursor_ = end;
        if (!found)
          failure = "no log line since the previous expect_log contains \"" + text + "\"";
        return found.has_value();
      }
      if (found)
        failure = "a log line contains \"" + text + "\"";
      return !found.has_value();
    }
    throw NotSupported{action};
  }

  platform::Pose CameraPose() const { return ar_->CameraPose(); }

  // A pose from {"position": [...], "euler": [...]}; what the object leaves out stays as in `base`.
  static platform::Pose PoseOf(const json& body, const platform::Pose& base) {
    platform::Pose pose = base;
    if (body.contains("position")) {
      const json& p = body["position"];
      pose.position = {p.at(0).get<float>(), p.at(1).get<float>(), p.at(2).get<float>()};
    }
    if (body.contains("euler")) {
      const json& e = body["euler"];
      pose.rotation =
          sim::RotationFromEuler({e.at(0).get<float>(), e.at(1).get<float>(), e.at(2).get<float>()});
    }
    return pose;
  }

  static std::optional<TouchPhase> ParsePhase(const std::string& name) {
    if (name == "began")
      return TouchPhase::Began;
    if (name == "moved")
      return TouchPhase::Moved;
    if (name == "stationary")
      return TouchPhase::Stationary;
    if (name == "ended")
      return TouchPhase::Ended;
    if (name == "canceled" || name == "cancelled")
      return TouchPhase::Canceled;
    return std::nullopt;
  }

  bool Type(const json& body, std::string& failure) {
    const std::string viewName = body["view"].get<std::string>();
    engine::SceneObject* view = FindView(*world_, viewName);
    engine::SceneObject* element = view ? FindElement(*view, body["element"].get<std::string>()) : nullptr;
    auto* field = element ? element->GetComponent<engine::InputField>() : nullptr;
    if (!field) {
      failure = "view \"" + viewName + "\" has no input field \"" + body["element"].get<std::string>() + "\"";
      return false;
    }
    if (!element->ActiveInHierarchy()) {
      failure = "input field \"" + element->Name() + "\" is not active";
      return false;
    }
    // As the keyboard would: focus, the text, the end of editing.
    field->ActivateInputField();
    field->SetText(body["text"].get<std::string>());
    field->DeactivateInputField();
    Step();
    return true;
  }

  bool WaitUntil(const json& expectations, double timeout, std::string& failure) {
    const auto wallStart = std::chrono::steady_clock::now();
    const std::int64_t limit = world_->Frame() + FramesFor(timeout);
    std::string last;
    for (;;) {
      if (CheckExpectations(expectations, Snapshot(), last))
        return true;
      if (world_->Frame() >= limit) {
        failure = "timed out after " + std::to_string(timeout) + " s: " + last;
        return false;
      }
      if (std::chrono::steady_clock::now() - wallStart > std::chrono::seconds(60)) {
        failure = "timed out after 60 s of wall time: " + last;
        return false;
      }
      Step();
    }
  }

  json Snapshot() { return BuildSnapshot(*world_, *device_); }

  ScreenshotStep& Screenshots() {
    if (!screenshots_)
      screenshots_ = std::make_unique<ScreenshotStep>(*world_, worldData_, options_.contentDir, options_.out,
                                                      glm::ivec2(ScreenSize()));
    return *screenshots_;
  }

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
  std::unique_ptr<AudioRecording> audio_;       // before world_ in destruction: its step goes with the world
  std::unique_ptr<ScreenshotStep> screenshots_; // before world_ in destruction: it detaches from the world
  std::atomic<std::int64_t> frame_{0};
  json results_ = json::array();
  std::size_t logCursor_ = 0;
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

// Steps whose features are not part of this build yet; a scenario that uses one cannot run.
bool UsesUnsupportedStep(const Scenario& scenario, std::string& error) {
  static const std::set<std::string> unsupported = {};
  for (std::size_t i = 0; i < scenario.steps.size(); ++i) {
    const std::string action = ActionOf(scenario.steps[i]);
    if (unsupported.count(action)) {
      error = scenario.file.string() + ": steps[" + std::to_string(i) + "]: \"" + action +
              "\" is not supported yet";
      return true;
    }
  }
  return false;
}

RunStatus RunScenario(const Scenario& scenario, const RunOptions& options) {
  std::string error;
  if (UsesUnsupportedStep(scenario, error)) {
    std::cerr << "velmora run: " << error << "\n";
    std::ofstream(options.out / "result.json")
        << json{{"scenario", scenario.name}, {"result", "cannot run"}, {"error", error}}.dump(2) << "\n";
    return RunStatus::CannotRun;
  }
  Session session(scenario, options);
  return session.Run();
}

} // namespace velmora::runner
