// The real program under a Wayland compositor of the test's own (weston,
// headless): a window's place cannot be read there, so none is saved, and
// the place an X11 run saved stays for the next X11 run.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QRect>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <thread>

#include "TestHarness.h"
#include "settings/SettingsRecord.h"
#include "ui/qt/WindowPlacementRecord.h"

extern char** environ;

using namespace testing_support;
namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

constexpr const char* kSocket = "pelorix-test";

// weston on its headless back end, in a runtime folder of its own.
class PrivateCompositor : public ::testing::Environment {
 public:
  void SetUp() override {
    runtime = std::make_unique<TempDir>();
    ::chmod(runtime->str().c_str(), 0700);
    const std::string runtimeVariable = "XDG_RUNTIME_DIR=" + runtime->str();
    const std::string socket = std::string("--socket=") + kSocket;
    const char* argv[] = {"weston", "--backend=headless-backend.so", socket.c_str(), "--idle-time=0", nullptr};
    std::vector<char*> environment{const_cast<char*>(runtimeVariable.c_str())};
    for (char** variable = environ; *variable; ++variable) {
      if (std::string(*variable).rfind("XDG_RUNTIME_DIR=", 0) != 0) environment.push_back(*variable);
    }
    environment.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const int spawned =
        ::posix_spawnp(&m_compositor, "weston", &actions, nullptr, const_cast<char**>(argv), environment.data());
    posix_spawn_file_actions_destroy(&actions);
    ASSERT_EQ(spawned, 0) << "cannot start weston";
    const auto end = std::chrono::steady_clock::now() + 30s;
    while (!fs::exists(runtime->path() / kSocket) && std::chrono::steady_clock::now() < end) {
      std::this_thread::sleep_for(10ms);
    }
    ASSERT_TRUE(fs::exists(runtime->path() / kSocket)) << "weston did not start";
  }
  void TearDown() override {
    if (m_compositor > 0) {
      ::kill(m_compositor, SIGTERM);
      ::waitpid(m_compositor, nullptr, 0);
    }
    runtime.reset();
  }

  static inline std::unique_ptr<TempDir> runtime;

 private:
  pid_t m_compositor = -1;
};

const auto* const g_compositor = ::testing::AddGlobalTestEnvironment(new PrivateCompositor);

TEST(WaylandPlacement, APlaceThatCannotBeReadIsNotSaved) {
  const std::pair<const char*, std::optional<dialogs::WindowPlacement>> cases[] = {
      {"nothing saved before", std::nullopt},
      {"the place an X11 run saved", ui::EncodePlacement(QRect(120, 90, 440, 156))},
  };
  for (const auto& [what, before] : cases) {
    SCOPED_TRACE(what);
    IsolatedSettings settings;
    TempDir dir;
    if (before) SaveWindowPlacement(*before);
    WriteFile(dir / "a.txt", "alpha");
    std::string output;
    ASSERT_EQ(RunCommand("cd " + ShellQuote(dir.str()) + " && zip -q a.zip a.txt && rm a.txt", &output), 0) << output;
    // (Under the sanitizers: the Wayland client libraries keep no frame
    // pointers, so only the slow unwinder sees their leaks through to the
    // suppressions.)
    const char* asan = std::getenv("ASAN_OPTIONS");
    const std::string command = "env -u DISPLAY -u PELORIX_UI ASAN_OPTIONS=" +
                                ShellQuote((asan && *asan ? std::string(asan) + ":" : "") + "fast_unwind_on_malloc=0") +
                                " QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=" +
                                std::string(kSocket) + " XDG_RUNTIME_DIR=" +
                                ShellQuote(PrivateCompositor::runtime->str()) + " " + ShellQuote(PELORIX_BINARY) +
                                " " + ShellQuote(dir / "a.zip") + " < /dev/null";
    EXPECT_EQ(RunCommand(command, &output), 0) << output;
    EXPECT_EQ(ReadFile(dir / "a.txt"), "alpha") << "the job ran on the Wayland front end";
    EXPECT_EQ(LoadWindowPlacement(), before);
  }
}

}  // namespace
