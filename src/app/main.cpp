// blastpath: the game and its command-line tools.

#include <charconv>
#include <cmath>
#include <cstdint>
#include <iostream>
#include <limits>
#include <optional>
#include <string>

#include <CLI/CLI.hpp>

#include "app/Commands.h"
#include "app/NotificationCommands.h"
#include "app/PanelRoutes.h"
#include "app/PictureSize.h"
#include "app/Screenshot.h"
#include "app/WindowModule.h"
#include "platform/Application.h"
#include "platform/Log.h"

namespace {

// The number that the whole text spells, or none.
template <typename Number>
std::optional<Number> WholeText(const std::string& text) {
  // from_chars skips no spaces and takes no plus sign, nor a minus for an unsigned type. It stops
  // at the first character that does not fit, so "12x" gives 12 with `end` on the x; comparing
  // `end` with the end of the text refuses that.
  Number value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// The conversion alone takes "-1" and numbers past 64 bits without a word.
CLI::Validator WholeNumber64() {
  // CLI11 runs a validator on the raw text before converting it: an empty string accepts the
  // value, anything else is the error to show. "-1" fails because an unsigned number has no minus,
  // 18446744073709551616 because it is one past the range.
  return CLI::Validator(
      [](std::string& text) {
        if (!WholeText<uint64_t>(text))
          return "must be a whole number from 0 to " + std::to_string(std::numeric_limits<uint64_t>::max()) + ", not " +
                 text;
        return std::string();
      },
      "UINT64");
}

// CLI::Range lets "nan" through, as every comparison with it is false.
CLI::Validator GameSeconds() {
  // Both ends count: 0 and 3600 pass, 3600.5 does not. As the limit is constexpr, the lambda can
  // read it without a capture, though it runs after this function has returned.
  constexpr int kMostSeconds = 3600;
  return CLI::Validator(
      [](std::string& text) {
        const auto value = WholeText<double>(text);
        // from_chars accepts "inf" and "nan" as doubles, so both get as far as this line and need
        // the isfinite test.
        if (!value || !std::isfinite(*value) || *value < 0.0 || *value > kMostSeconds)
          return "must be a number of seconds from 0 to " + std::to_string(kMostSeconds) + ", not " + text;
        return std::string();
      },
      "SECONDS");
}

// A screen of the --panel registry.
CLI::Validator PanelName() {
  return CLI::Validator(
      [](std::string& name) {
        // The message lists the valid screens, so a mistyped name can be corrected without opening
        // the help.
        return FindPanelRoute(name) ? std::string() : "\"" + name + "\" is no screen; the screens are " + PanelRouteNames();
      },
      "SCREEN");
}

}  // namespace

// Declares the command line, parses it and hands over to one command. Options are bound to the
// locals below by reference: parse() fills them, and an option left out keeps what its local held.
// Exit codes set here are 0 after help or version, 2 for a wrong command line and 1 when the
// window module cannot be opened; otherwise the command's own code is returned.
int main(int argc, char** argv) {
  CLI::App app{"Blastpath: a physics puzzle game of steered rockets.", "blastpath"};
  app.set_version_flag("--version", Application::version());
  // At most one command a run, so the chain of parsed() tests at the end can stop at its first
  // match.
  app.require_subcommand(0, 1);
  app.footer("Without a command the game starts, as with run.");
  // Global options are taken after the command too; the commands made below inherit this.
  app.fallthrough();

  CommonOptions common;
  app.add_option("--data-dir", common.dataDir, "Folder for saved progress and logs (default: the per-user folder)");
  app.add_option("--seed", common.seed, "Seed of the random numbers")->check(WholeNumber64());
  std::string ads = "watch";
  app.add_option("--ads", ads, "How advertisements answer without a window")->check(CLI::IsMember({"watch", "skip"}));

  RunOptions run;
  // Belongs to the app and not to `run`, so that a start without any command can carry it too.
  app.add_option("--from-notification", run.fromNotification, "Start the game as opened from this reminder (see notifications list)");
  CLI::App* runCommand = app.add_subcommand("run", "Start the game");
  CLI::Option* headless = runCommand->add_flag("--headless", run.headless, "No window; time moves one frame at a time");
  runCommand->add_option("--frames", run.frames, "Stop after this many frames")->check(CLI::Range(1LL, std::numeric_limits<long long>::max()));
  runCommand->add_option("--size", run.windowSize, "Window size WIDTHxHEIGHT in pixels (default 540x960); the game adapts when it is resized")
      ->check([](const std::string& size) { return ParsePictureSize(size) ? std::string() : "must be WIDTHxHEIGHT, as 540x1170"; });
  // excludes() looks "--frames" up by name at once and throws when it is not there, so that option
  // has to be added to runCommand before this one.
  runCommand->add_option("--ui-script", run.uiScript, "Play the interface with this script (tap, wait, shot, level), then stop")
      ->needs(headless)
      ->excludes("--frames");

  CLI::App* prefsCommand = app.add_subcommand("prefs", "Read or change the saved preferences");
  prefsCommand->require_subcommand(1);
  CLI::App* dumpCommand = prefsCommand->add_subcommand("dump", "Print every key and value as one JSON object");
  // `prefs` takes exactly one subcommand, so `get` and `set` can share this variable.
  std::string key;
  std::string value;
  CLI::App* getCommand = prefsCommand->add_subcommand("get", "Print one value (exit 1 when absent)");
  getCommand->add_option("KEY", key)->required();
  CLI::App* setCommand = prefsCommand->add_subcommand("set", "Store a 32-bit integer, or else a string");
  setCommand->add_option("KEY", key)->required();
  setCommand->add_option("VALUE", value)->required();

  SimOptions sim;
  CLI::App* simCommand = app.add_subcommand("sim", "Play a level headless with a joystick script");
  simCommand->add_option("--level", sim.level, "normal:N, rescue:N or a level file")->required();
  simCommand->add_option("--input", sim.input, "Joystick script file, or - for standard input")->required();
  simCommand->add_option("--max-seconds", sim.maxSeconds, "Game time to play at most")->check(GameSeconds());

  ScreenshotOptions shot;
  CLI::App* shotCommand = app.add_subcommand("screenshot", "Play a level headless, then draw that moment to a PNG file");
  shotCommand->add_option("--level", shot.level, "normal:N, rescue:N or a level file")->required();
  shotCommand->add_option("--input", shot.input, "Joystick script file (default: no input)");
  shotCommand->add_option("--seconds", shot.seconds, "Game time to play before the picture")->check(GameSeconds());
  shotCommand->add_option("--size", shot.size, "Picture size WIDTHxHEIGHT in pixels (default 540x960)");
  shotCommand->add_option("--out", shot.out, "PNG file to write")->required();
  shotCommand->add_option("--prefs", shot.prefs, "Start from these saved values: a JSON object as `prefs dump` prints");
  shotCommand->add_option("--panel", shot.panel, "Then open this screen as a player would: " + PanelRouteNames())
      ->check(PanelName());

  // Stays empty without --panel, which keeps "no screen named" apart from any name.
  std::optional<std::string> namesPanel;
  CLI::App* namesCommand = app.add_subcommand("ui-names", "Print the names of the buttons a script can tap on the first screen");
  namesCommand->add_option("--panel", namesPanel, "On this screen instead: " + PanelRouteNames())->check(PanelName());

  CLI::App* notificationsCommand = app.add_subcommand("notifications", "The reminder notifications");
  notificationsCommand->require_subcommand(1);
  CLI::App* listCommand =
      notificationsCommand->add_subcommand("list", "Print each reminder: id, channel, title, and when a start now sends it");
  std::string reminderId;
  // Run by the desktop's timers; not for players.
  CLI::App* showCommand = notificationsCommand->add_subcommand("show", "Show one reminder now; a click starts the game");
  // An empty group name hides the command from the help; it still parses.
  showCommand->group("");
  showCommand->add_option("ID", reminderId)->required();

  std::vector<std::filesystem::path> levelFiles;
  CLI::App* checkCommand = app.add_subcommand("check-levels", "Check level files (default: every level of the game)");
  checkCommand->add_option("PATH", levelFiles, "Level files to check")->check(CLI::ExistingFile);

  // CallForHelp and CallForVersion derive from ParseError, so their handlers must stand first;
  // after it, asking for help would print an error and return 2. app.exit() prints the text asked
  // for and returns 0.
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e);
  } catch (const CLI::CallForVersion& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    std::cerr << "blastpath: " << e.what() << "\n\n" << app.help();
    return 2;
  }
  // IsMember has let only "watch" or "skip" through, so whatever is not "watch" here is "skip".
  common.watchAds = ads == "watch";

  // A script's run is a tool's: stderr for problems only.
  if (run.uiScript) Log::SetConsoleLevel(Log::Level::Warning);
  // No command: a player launching the game from a menu.
  if (runCommand->parsed() || app.get_subcommands().empty()) return RunGame(common, run);
  // Tools keep stderr for problems; their log files get everything.
  Log::SetConsoleLevel(Log::Level::Warning);
  // `prefs` and `notifications` need no test of their own: parse() refuses them without a
  // subcommand, so one of theirs is parsed as well.
  if (dumpCommand->parsed()) return PrefsDump(common);
  if (getCommand->parsed()) return PrefsGet(common, key);
  if (setCommand->parsed()) return PrefsSet(common, key, value);
  if (checkCommand->parsed()) return CheckLevels(levelFiles);
  if (listCommand->parsed()) return ListNotifications();
  if (showCommand->parsed()) return ShowNotification(common, reminderId);
  if (namesCommand->parsed()) return PrintUiNames(common, namesPanel);
  if (simCommand->parsed()) return Simulate(common, sim);
  if (shotCommand->parsed()) {
    const WindowCommands* window = OpenWindowCommands();
    // The loader has already printed why when it gives null, which leaves only the exit code to
    // set.
    return window ? window->screenshot(common, shot) : 1;
  }
  return 2;
}
