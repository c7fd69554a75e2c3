// velmora: the command-line front of the application on the simulated device.
//   velmora run SCENARIO.json [--out DIR] [--device DIR] [--settings FILE]
//   velmora demo [--out DIR]
//   velmora serve-content [--port N] [--root DIR]
//   velmora events publish|list|answers ...   (see EventsCommand.h)
//   velmora window [--world FILE] [--device DIR]

#include "EventsCommand.h"
#include "ServeContentCommand.h"
#include "WindowCommand.h"
#include "platform/Settings.h"
#include "runner/DemoContactSheet.h"
#include "runner/ScenarioFile.h"
#include "runner/ScenarioRunner.h"
#include "runner/Transcript.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <vector>

namespace {

namespace fs = std::filesystem;
using velmora::runner::RunStatus;

// The authored content: --content, else VELMORA_CONTENT_DIR in the environment, else the build's own.
fs::path ContentDir(const std::string& option) {
  if (!option.empty())
    return option;
  // A variable that is set but empty counts as not set, so it cannot turn the content folder into
  // an empty path.
  if (const char* env = std::getenv("VELMORA_CONTENT_DIR"); env && *env)
    return env;
  return VELMORA_CONTENT_DIR;
}

// Returns the run status as the exit code, which Demo also relies on: it counts every value but 0
// as a failure. The out parameter is a copy because an empty one is replaced by the default
// folder.
int Run(const std::string& file, std::string out, const std::string& device, const std::string& settings,
        const fs::path& content, bool verbose, bool audio, std::int64_t killAtFrame) {
  std::string error;
  // The scenario is read before the output folder is prepared, so an unreadable file leaves that
  // folder alone. The default folder also needs the name found in the scenario.
  const auto scenario = velmora::runner::ReadScenario(file, error);
  if (!scenario) {
    std::cerr << "velmora run: " << error << "\n";
    return static_cast<int>(RunStatus::CannotRun);
  }
  if (out.empty()) {
    const auto folder = velmora::runner::DefaultTranscriptFolder(scenario->name, error);
    if (!folder) {
      std::cerr << "velmora run: " << file << ": " << error << "\n";
      return static_cast<int>(RunStatus::CannotRun);
    }
    out = folder->string();
  }
  if (!velmora::runner::PrepareOutputFolder(out, error)) {
    std::cerr << "velmora run: " << error << "\n";
    return static_cast<int>(RunStatus::CannotRun);
  }
  velmora::runner::RunOptions options;
  options.out = out;
  options.device = device;
  options.settings = settings;
  options.contentDir = content;
  options.console = verbose;
  options.audio = audio;
  options.killAtFrame = killAtFrame;
  const RunStatus status = velmora::runner::RunScenario(*scenario, options);
  std::cout << scenario->name << ": "
            << (status == RunStatus::Passed   ? "passed"
                : status == RunStatus::Failed ? "FAILED"
                                              : "cannot run")
            << " (transcript in " << out << ")\n";
  return static_cast<int>(status);
}

// The demo's folder holds its contact sheet and one transcript per demo scenario; anything else is the
// user's, and the demo's output is not mixed into it.
std::optional<fs::path> ForeignDemoEntry(const fs::path& out, const std::vector<fs::path>& scenarios) {
  // With the error code, a folder that does not exist yet is an empty range instead of an
  // exception, so a first run finds nothing foreign.
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(out, ec)) {
    if (entry.path().filename() == "contact-sheet.png")
      continue;
    // An entry counts as a transcript only if it is a folder named like a scenario without its
    // extension. For a scenario intro.json, a folder intro is accepted, while a plain file intro
    // or a folder intro.json is foreign.
    const bool transcript = entry.is_directory(ec) &&
                            std::any_of(scenarios.begin(), scenarios.end(), [&](const fs::path& scenario) {
                              return scenario.stem() == entry.path().filename();
                            });
    if (!transcript)
      return entry.path();
    // A matching name is not enough: the folder's content is checked too, and the entry found
    // inside it is what gets reported.
    if (auto inside = velmora::runner::ForeignTranscriptEntry(entry.path()))
      return inside;
  }
  return std::nullopt;
}

int Demo(const fs::path& content, const fs::path& out) {
  std::vector<fs::path> scenarios;
  std::error_code ec;
  // A missing demo folder gives an empty list here and so ends in the same message as a folder
  // without scenarios.
  for (const auto& entry : fs::directory_iterator(content / "demo", ec))
    if (entry.path().extension() == ".json")
      scenarios.push_back(entry.path());
  // Directory order is unspecified; sorting fixes the order of the runs and of the pictures in the
  // contact sheet.
  std::sort(scenarios.begin(), scenarios.end());
  if (scenarios.empty()) {
    std::cerr << "velmora demo: no demo scenarios in " << (content / "demo").string() << "\n";
    return 2;
  }
  // Checked before the first scenario runs, so a refused folder has had nothing written to it.
  if (const auto foreign = ForeignDemoEntry(out, scenarios)) {
    std::cerr << "velmora demo: " << out.string() << " holds " << foreign->string()
              << ", which is not part of the demo's output; give another --out\n";
    return 2;
  }
  int failed = 0;
  std::vector<fs::path> folders;
  for (const fs::path& scenario : scenarios) {
    const fs::path folder = out / scenario.stem();
    // Empty device and settings paths, no log echo, no audio and kill frame 0 are the values a
    // plain run command has by default. A failure is counted and the next scenario still runs.
    const int status = Run(scenario.string(), folder.string(), "", "", content, false, false, 0);
    if (status != 0)
      ++failed;
    // Failed runs are listed as well, so the screenshots they did write can appear in the sheet.
    folders.push_back(folder);
  }
  std::string sheetMessages;
  const int pictures =
      velmora::runner::WriteDemoContactSheet(folders, out / "contact-sheet.png", sheetMessages);
  // Trouble with the sheet is only printed; the exit status depends on the scenarios alone.
  std::cerr << sheetMessages;
  if (pictures > 0)
    std::cout << "velmora demo: " << pictures << " screenshots, contact sheet "
              << (out / "contact-sheet.png").string() << "\n";
  // The count of passes is derived from the failures: 5 scenarios with 2 failed print 3 of 5. The
  // cast keeps the subtraction in the unsigned type of size().
  std::cout << "velmora demo: " << scenarios.size() - static_cast<std::size_t>(failed) << " of "
            << scenarios.size() << " demo scenarios passed; transcripts in " << fs::absolute(out).string()
            << "\n";
  return failed == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
  CLI::App app{"Velmora: history told through monuments, on the simulated device"};
  // Exactly one subcommand must be given, which the chain of parsed() tests at the end builds on.
  app.require_subcommand(1);
  std::string content;
  app.add_option("--content", content, "the authored content folder (default: the build's content/)");

  auto* run = app.add_subcommand("run", "run one scenario headless and write its transcript");
  // Options write into these variables through references during parse, so they are declared at
  // this level and hold their defaults until then.
  std::string file, out, device, settings;
  bool verbose = false;
  bool audio = false;
  run->add_option("scenario", file, "the scenario file")->required();
  run->add_option("--out", out, "transcript folder (default ./velmora-run/<scenario name>)");
  run->add_option("--device", device, "keep the device's storage here: a later run is a later launch");
  run->add_option("--settings", settings, "a deployment settings file");
  run->add_flag("--verbose", verbose, "echo the application's log");
  run->add_flag("--audio", audio, "write the run's mix to audio.wav in the transcript");
  std::int64_t killAtFrame = 0;
  run->add_option("--kill-at-frame", killAtFrame, "crash tests: end the process with SIGKILL in frame N")
      ->check(CLI::PositiveNumber);

  auto* demo = app.add_subcommand("demo", "run the built-in demo scenarios on the embedded defaults");
  std::string demoOut = "velmora-demo";
  demo->add_option("--out", demoOut, "where the transcripts go (default ./velmora-demo)");

  // Adds its own subcommands to app, so it has to be constructed before parse and live on until
  // its Run is called.
  velmora::cli::EventsCommand events(app);

  auto* serve =
      app.add_subcommand("serve-content", "serve the content bundles on 127.0.0.1 until interrupted");
  int servePort = 8080;
  std::string serveRoot;
  serve->add_option("--port", servePort, "the port (default 8080; 0 picks a free one)")
      ->check(CLI::Range(0, 65535));
  serve->add_option("--root", serveRoot, "the bundle folder (default: the content's bundles/)");

  auto* window = app.add_subcommand("window", "the application in a desktop window shaped like the phone");
  velmora::cli::WindowOptions windowOptions;
  window->add_option("--world", windowOptions.world, "the room (default: content/worlds/living-room.json)");
  window->add_option("--device", windowOptions.device, "keep the device's storage here");
  window->add_option("--settings", windowOptions.settings, "a deployment settings file");
  window->add_option("--frames", windowOptions.maxFrames,
                     "stop after this many frames, writing a screenshot");
  window->add_option("--screenshot", windowOptions.screenshot,
                     "screenshot file (default ./velmora-window.png)");

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // A request for help also arrives as a ParseError, for which exit prints the text and returns
    // 0. The library's various error codes are folded into 2, the status for bad input used
    // elsewhere here.
    return app.exit(e) == 0 ? 0 : 2;
  }
  // Names that are not recognised only cause a warning, so a stray variable does not stop a
  // command.
  for (const std::string& name : velmora::platform::Settings::UnknownEnvironmentNames())
    std::cerr << "velmora: warning: " << name << " is not a settings key; it is ignored\n";
  // Resolved only after parsing, because --content has no value before. The check that follows
  // also spares serve-content when it has its own --root, since that command then takes nothing
  // from the content folder.
  const fs::path contentDir = ContentDir(content);
  // Every command but the operators' events reads the content; a wrong folder is named as such.
  if (!events.Parsed() && !(serve->parsed() && !serveRoot.empty()) && !fs::is_directory(contentDir)) {
    std::cerr << "velmora: the content folder " << contentDir.string()
              << " does not exist (from --content, else VELMORA_CONTENT_DIR)\n";
    return 2;
  }
  if (run->parsed())
    return Run(file, out, device, settings, contentDir, verbose, audio, killAtFrame);
  if (demo->parsed())
    return Demo(contentDir, demoOut);
  if (serve->parsed())
    return velmora::cli::ServeContentCommand(serveRoot.empty() ? contentDir / "bundles" : fs::path(serveRoot),
                                             servePort);
  if (events.Parsed())
    return events.Run();
  if (window->parsed()) {
    // The content folder is the one window option not bound to a flag of that subcommand, so it is
    // filled in here before the window opens.
    windowOptions.contentDir = contentDir;
    return velmora::cli::RunWindow(windowOptions);
  }
  return 2;
}
