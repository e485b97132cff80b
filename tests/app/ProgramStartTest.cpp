// The real program, started headless as a file manager would start it.
#include <gtest/gtest.h>

#include <filesystem>

#include "TestHarness.h"

using testing_support::IsolatedSettings;
using testing_support::RunCommand;
using testing_support::ShellQuote;
using testing_support::TempDir;
using testing_support::WriteFile;

namespace {


// Runs pelorix on the terminal front end with private settings; returns
// the exit status and everything it printed.
int RunProgram(const IsolatedSettings& settings, const std::vector<std::string>& args,
               std::string& output) {
  std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY PELORIX_UI=console XDG_CONFIG_HOME=" +
                        ShellQuote(settings.configHome()) + " " + ShellQuote(PELORIX_BINARY);
  for (const auto& arg : args) command += " " + ShellQuote(arg);
  return RunCommand(command + " </dev/null", &output);
}

TEST(ProgramStart, StartsThatEndSilently) {
  IsolatedSettings settings;
  TempDir dir;
  std::filesystem::create_directory(dir / "folder");
  const std::string list = dir / "list";
  WriteFile(list, dir / "a.zip\n");
  const std::pair<const char*, std::vector<std::string>> cases[] = {
      {"no argument", {}},
      {"a lone folder", {dir / "folder"}},
      {"an unknown verb", {"?Explode?", list}},
  };
  for (const auto& [what, args] : cases) {
    std::string output;
    EXPECT_EQ(RunProgram(settings, args, output), 2) << what;
    EXPECT_EQ(output, "") << what;
  }
  EXPECT_FALSE(std::filesystem::exists(list)) << "the unknown verb's list file is deleted";
}

TEST(ProgramStart, AListFileThatCannotBeOpenedIsReported) {
  IsolatedSettings settings;
  TempDir dir;
  const std::string missing = dir / "missing list";
  std::string output;
  EXPECT_EQ(RunProgram(settings, {"?Zip?", missing, dir / "out.zip"}, output), 2);
  EXPECT_NE(output.find("Unable to open needed temporary file: " + missing), std::string::npos)
      << output;
  EXPECT_FALSE(std::filesystem::exists(dir / "out.zip"));
}

}  // namespace
