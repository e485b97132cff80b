// The real program killed during a large extraction, ZIP and RAR: at any
// moment, whatever the signal, only complete files may be left. SIGTERM and
// SIGHUP end the job as Ctrl-C does.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <map>
#include <random>
#include <thread>

#include "RarTestWriter.h"
#include "TestHarness.h"

extern char** environ;

namespace fs = std::filesystem;
using testing_support::ReadFile;
using testing_support::ShellQuote;
using testing_support::TempDir;
using testing_support::WriteFile;

namespace {

constexpr int kFiles = 24;
constexpr std::size_t kFileSize = 3 << 20;

enum class Format { kZip, kRar };

// The contents every extracted file must have, by name.
std::map<std::string, std::string> Contents() {
  std::map<std::string, std::string> contents;
  std::mt19937_64 random(11);
  for (int i = 0; i < kFiles; ++i) {
    std::string data(kFileSize, '\0');
    for (std::size_t at = 0; at + 8 <= data.size(); at += 8) {
      const std::uint64_t word = random();
      std::memcpy(&data[at], &word, 8);
    }
    contents["file" + std::to_string(100 + i) + ".bin"] = std::move(data);
  }
  return contents;
}

void MakeArchive(Format format, const std::string& path, const std::map<std::string, std::string>& contents) {
  if (format == Format::kRar) {
    std::vector<rar_test::RarTestEntry> entries;
    for (const auto& [name, data] : contents) entries.push_back({name, data});
    rar_test::WriteRarTestArchive(path, entries, {});
    return;
  }
  TempDir source;
  for (const auto& [name, data] : contents) WriteFile(source / name, data);
  ASSERT_EQ(testing_support::RunCommand("cd " + ShellQuote(source.str()) + " && zip -q -0 " + ShellQuote(path) +
                                        " *.bin"),
            0);
}

class KillTest : public ::testing::TestWithParam<Format> {
 protected:
  static void SetUpTestSuite() { s_contents = new std::map<std::string, std::string>(Contents()); }
  static void TearDownTestSuite() { delete s_contents; }

  std::string Archive() const { return work / (GetParam() == Format::kZip ? "big.zip" : "big.rar"); }

  // Starts the program on the archive (extracted beside it), headless.
  pid_t Start() {
    const std::string home = "XDG_CONFIG_HOME=" + config.str();
    std::vector<std::string> environment = {home, "PELORIX_UI=console", "PATH=/usr/bin:/bin",
                                            "HOME=" + config.str()};
    std::vector<char*> envp;
    for (auto& item : environment) envp.push_back(item.data());
    envp.push_back(nullptr);
    std::string program = PELORIX_BINARY;
    std::string verb = "?UnpackHere?";
    std::string list = testing_support::WriteListFile(config, {Archive()});
    char* argv[] = {program.data(), verb.data(), list.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    EXPECT_EQ(::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data()), 0);
    posix_spawn_file_actions_destroy(&actions);
    return pid;
  }

  // Extracted files seen so far (not counting the archive).
  int FilesSeen() const {
    int count = 0;
    for (const auto& item : fs::directory_iterator(work.path())) {
      if (item.path() != Archive()) ++count;
    }
    return count;
  }

  // Everything beside the archive is one of its files, complete.
  void ExpectOnlyCompleteFiles(const std::string& when) const {
    for (const auto& item : fs::directory_iterator(work.path())) {
      if (item.path() == Archive()) continue;
      const std::string name = item.path().filename();
      const auto expected = s_contents->find(name);
      if (expected == s_contents->end()) {
        ADD_FAILURE() << when << ": " << name << " left behind";
      } else {
        EXPECT_TRUE(ReadFile(item.path()) == expected->second) << when << ": " << name << " is not complete";
      }
    }
  }

  void Clean() const {
    for (const auto& item : fs::directory_iterator(work.path())) {
      if (item.path() != Archive()) fs::remove_all(item.path());
    }
  }

  static std::map<std::string, std::string>* s_contents;
  TempDir work;
  TempDir config;
};

std::map<std::string, std::string>* KillTest::s_contents = nullptr;

TEST_P(KillTest, OnlyCompleteFilesAreLeftWhateverTheMomentAndTheSignal) {
  MakeArchive(GetParam(), Archive(), *s_contents);
  struct Moment {
    const char* name;
    int signal;
    int filesBefore;  // kill once this many files are in place (-1: at start)
    int delayMs;      // then wait this long
  };
  const Moment moments[] = {
      {"SIGKILL at start", SIGKILL, -1, 30},
      {"SIGKILL inside the first file", SIGKILL, 0, 15},
      {"SIGKILL after a few files", SIGKILL, 3, 5},
      {"SIGKILL halfway", SIGKILL, kFiles / 2, 0},
      {"SIGTERM after a few files", SIGTERM, 2, 5},
      {"SIGHUP after a few files", SIGHUP, 2, 5},
  };
  for (const Moment& moment : moments) {
    const pid_t pid = Start();
    ASSERT_GT(pid, 0);
    int status = 0;
    bool ended = false;
    while (moment.filesBefore >= 0 && FilesSeen() < moment.filesBefore) {
      ended = ::waitpid(pid, &status, WNOHANG) == pid;
      if (ended) break;
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    if (!ended) {
      std::this_thread::sleep_for(std::chrono::milliseconds(moment.delayMs));
      ::kill(pid, moment.signal);
      ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    }
    // The moment must come while the job still runs, or the row proves nothing.
    EXPECT_FALSE(ended) << moment.name << ": the program ended on its own before the moment";
    if (moment.signal != SIGKILL && !ended) {
      // Taken as a cancel: the program ends by itself, not by the signal.
      EXPECT_TRUE(WIFEXITED(status)) << moment.name;
    }
    ExpectOnlyCompleteFiles(moment.name);
    Clean();
  }
}

INSTANTIATE_TEST_SUITE_P(BothFormats, KillTest, ::testing::Values(Format::kZip, Format::kRar),
                         [](const auto& info) { return info.param == Format::kZip ? "Zip" : "Rar"; });

}  // namespace
