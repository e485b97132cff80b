// Whole runs of the real pelorix through pelorix-menu, as a file manager's
// menu starts them, checked with unzip.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "ToolTestSupport.h"

using namespace testing_support;
using namespace tool_tests;
namespace fs = std::filesystem;

namespace {

class LauncherEndToEndTest : public ::testing::Test {
 protected:
  // `display` set: a desktop session's DISPLAY instead of PELORIX_UI=console.
  int Launch(const std::vector<std::string>& args, std::string* output, const std::string& display = "") {
    const std::string choice = display.empty() ? "PELORIX_UI=console" : "DISPLAY=" + display;
    return RunCommand(LauncherCommand(work.str(),
                                      {"--unset=WAYLAND_DISPLAY", "--unset=PELORIX_UI",
                                       "PELORIX=" + std::string(PELORIX_BINARY), choice, "LC_ALL=C.UTF-8",
                                       "XDG_CONFIG_HOME=" + config.str(), "XDG_RUNTIME_DIR=" + runtime.str()},
                                      args),
                      output);
  }

  TempDir work;
  TempDir config;
  TempDir runtime;
};

TEST_F(LauncherEndToEndTest, AwkwardNamesZipIntoTheFolderNamedArchiveAndExtractBack) {
  const fs::path folder = work.path() / "Mein Ordner ü";
  const fs::path nested = folder / "Grüße \"quoted\"";
  fs::create_directories(nested);
  WriteFile(folder / "it's a file.txt", "first");
  WriteFile(folder / "-leading dash.txt", "second");
  WriteFile(nested / "inner file.txt", "third");

  std::string output;
  ASSERT_EQ(Launch({"?Zip?", (folder / "it's a file.txt").string(),
                    (folder / "-leading dash.txt").string(), nested.string()},
                   &output),
            0)
      << output;
  const fs::path archive = folder / "Mein Ordner ü.zip";
  ASSERT_TRUE(fs::is_regular_file(archive)) << output;
  EXPECT_TRUE(fs::is_empty(runtime.path())) << "the list file is gone";

  std::string listing;
  ASSERT_EQ(RunCommand("LC_ALL=C.UTF-8 unzip -Z1 " + ShellQuote(archive.string()), &listing), 0);
  std::vector<std::string> names = Split(listing, '\n');
  names.erase(std::remove(names.begin(), names.end(), ""), names.end());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"-leading dash.txt", "Grüße \"quoted\"/",
                                             "Grüße \"quoted\"/inner file.txt",
                                             "it's a file.txt"}));

  ASSERT_EQ(Launch({"?UnpackToFolder?", archive.string()}, &output), 0) << output;
  const fs::path unpacked = folder / "Mein Ordner ü";
  EXPECT_EQ(ReadFile(unpacked / "it's a file.txt"), "first");
  EXPECT_EQ(ReadFile(unpacked / "-leading dash.txt"), "second");
  EXPECT_EQ(ReadFile(unpacked / "Grüße \"quoted\"" / "inner file.txt"), "third");
}

TEST_F(LauncherEndToEndTest, AStaleDisplayFallsBackToTheTerminal) {
  WriteFile(work / "a.txt", "text");
  std::string output;
  // A display number that no server answers.
  ASSERT_EQ(Launch({"?Zip?", work / "a.txt"}, &output, ":2147"), 0) << output;
  EXPECT_EQ(RunCommand("unzip -tq " + ShellQuote(work / "a.zip")), 0) << output;
  EXPECT_TRUE(fs::is_empty(runtime.path())) << "the list file is gone";
}

// The project's own `dev run`, called from a folder of the user's with
// relative names, as the README shows it.
TEST_F(LauncherEndToEndTest, DevRunTakesRelativeItemsFromTheCallersFolder) {
  const fs::path folder = work.path() / "folder";
  fs::create_directories(folder / "pics");
  WriteFile(folder / "a.txt", "text");
  WriteFile(folder / "pics" / "p.png", "picture");

  const std::string dev = ShellQuote(std::string(PELORIX_SOURCE_DIR) + "/dev");
  const std::string environment =
      "env DEV_NO_SETUP=1 BUILD_DIR=" + ShellQuote(PELORIX_BUILD_DIR) +
      " PELORIX_UI=console LC_ALL=C.UTF-8 XDG_CONFIG_HOME=" + ShellQuote(config.str()) +
      " XDG_RUNTIME_DIR=" + ShellQuote(runtime.str()) + " ";
  std::string output;
  ASSERT_EQ(RunCommand("cd " + ShellQuote(folder.string()) + " && " + environment + dev +
                           " run '?Zip?' a.txt pics </dev/null",
                       &output),
            0)
      << output;
  const fs::path archive = folder / "folder.zip";
  ASSERT_TRUE(fs::is_regular_file(archive)) << output;
  EXPECT_EQ(RunCommand("unzip -tq " + ShellQuote(archive.string())), 0);
  std::string listing;
  ASSERT_EQ(RunCommand("unzip -Z1 " + ShellQuote(archive.string()), &listing), 0);
  EXPECT_EQ(listing, "a.txt\npics/\npics/p.png\n");

  // A lone archive, named relative to the caller's folder, unpacks beside itself.
  fs::create_directory(work.path() / "elsewhere");
  fs::rename(archive, work.path() / "elsewhere" / "folder.zip");
  ASSERT_EQ(RunCommand("cd " + ShellQuote(work.str()) + " && " + environment + dev +
                           " run elsewhere/folder.zip </dev/null",
                       &output),
            0)
      << output;
  EXPECT_EQ(ReadFile(work.path() / "elsewhere" / "a.txt"), "text");
  EXPECT_EQ(ReadFile(work.path() / "elsewhere" / "pics" / "p.png"), "picture");
}

}  // namespace
