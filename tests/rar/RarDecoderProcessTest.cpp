// The decoder helper as a process of its own: what it may not do once locked
// down, what its limits stop, and what a run makes of a helper that crashes,
// spins, stalls, floods, talks nonsense or cannot lock itself down.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <ostream>

#include "format/rar/decoder/DecoderLocation.h"
#include "format/rar/decoder/DecoderProcess.h"
#include "format/rar/decoder/DecoderProtocol.h"
#include "format/rar/decoder/DecoderSandbox.h"
#include "RarTestSupport.h"

namespace fs = std::filesystem;
using namespace rar::decoder;
using namespace rar_test;
using testing_support::ScopedEnvironment;
using testing_support::TempDir;

namespace {

bool KernelHasSeccomp() { return ::prctl(PR_GET_SECCOMP, 0, 0, 0, 0) >= 0; }

// Points the RAR layer at the stand-in helper, in `mode`, for the life of
// the object.
class StandInDecoder {
 public:
  explicit StandInDecoder(const std::string& mode) {
    const char* previous = std::getenv("PELORIX_RAR_DECODER");
    m_previous = previous ? previous : "";
    ::setenv("PELORIX_RAR_DECODER", PELORIX_STAND_IN_DECODER, 1);
    ::setenv("PELORIX_STAND_IN_MODE", mode.c_str(), 1);
  }
  ~StandInDecoder() {
    ::setenv("PELORIX_RAR_DECODER", m_previous.c_str(), 1);
    ::unsetenv("PELORIX_STAND_IN_MODE");
  }
  StandInDecoder(const StandInDecoder&) = delete;
  StandInDecoder& operator=(const StandInDecoder&) = delete;

 private:
  std::string m_previous;
};

const char kPpmdFixture[] = "test_read_format_rar_ppmd_lzss_conversion.rar";
const char kPpmdEntry[] = "ppmd_lzss_conversion_test.txt";

TEST(RarDecoderProcess, HelperIsFoundInTheBuildTree) {
  const std::string helper = FindDecoderHelper();
  EXPECT_EQ(helper, PELORIX_RAR_DECODER_BUILT);
  EXPECT_EQ(::access(helper.c_str(), X_OK), 0) << helper;
}

// Whatever the helper tries beyond its descriptors and its memory kills it.
TEST(RarDecoderSandbox, ForbiddenCallsKillTheProcess) {
  if (!KernelHasSeccomp()) GTEST_SKIP() << "the kernel has no seccomp";
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto lockDown = [] {
    SandboxRules rules;
    rules.readFd = 0;
    rules.replyFd = 1;
    rules.diagnosticsFd = 2;
    if (!EnterDecoderSandbox(rules).confined) ::_exit(99);
  };
  EXPECT_EXIT((lockDown(), ::open("/etc/hostname", O_RDONLY)), testing::KilledBySignal(SIGSYS), "")
      << "open a file";
  EXPECT_EXIT((lockDown(), ::openat(AT_FDCWD, "/tmp/pelorix-new", O_WRONLY | O_CREAT, 0600)),
              testing::KilledBySignal(SIGSYS), "")
      << "create a file";
  EXPECT_EXIT((lockDown(), ::socket(AF_UNIX, SOCK_STREAM, 0)), testing::KilledBySignal(SIGSYS), "")
      << "make a socket";
  EXPECT_EXIT((lockDown(), ::fork()), testing::KilledBySignal(SIGSYS), "") << "start a process";
  EXPECT_EXIT((lockDown(), ::execl("/bin/true", "true", nullptr)), testing::KilledBySignal(SIGSYS), "")
      << "run a program";
  EXPECT_EXIT((lockDown(), ::write(5, "x", 1)), testing::KilledBySignal(SIGSYS), "")
      << "write to another descriptor";
  EXPECT_EXIT((lockDown(), ::read(3, nullptr, 0)), testing::KilledBySignal(SIGSYS), "")
      << "read another descriptor";
  EXPECT_EXIT((lockDown(), ::mmap(nullptr, 4096, PROT_READ | PROT_EXEC,
                                  MAP_PRIVATE | MAP_ANONYMOUS, -1, 0)),
              testing::KilledBySignal(SIGSYS), "")
      << "map executable memory";
  EXPECT_EXIT((lockDown(), ::kill(::getppid(), SIGTERM)), testing::KilledBySignal(SIGSYS), "")
      << "signal another process";
}

// Room for the largest valid stream, and not much more.
TEST(RarDecoderSandbox, AddressSpaceFitsTheLargestValidStreamOnly) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "sanitizers need their shadow memory";
#endif
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        EnterDecoderSandbox(DecoderHelperRules(DecoderArguments{}));
        void* model = std::malloc(kLargestPpmdModel);
        void* window = std::malloc(kLargestDictionary);
        void* more = std::malloc(kDecoderWorkingRoom + (64ull << 20));
        ::_exit(model && window && !more ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

// The real helper on a stream whose filter asks for about 1 GB: the limit
// refuses the memory, and the run ends as it did when it got it.
TEST(RarDecoderProcess, StreamAskingForTooMuchMemoryIsRefused) {
  SKIP_WITHOUT_RAR_FIXTURES();
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "sanitizers need their shadow memory";
#endif
  ScriptedFrontEnd ui;
  RunRarVerb(ui, "?Test?", RarFixturesDir() + "/test_read_format_rar_unbound_staticdata.rar");
  EXPECT_EQ(BoxTexts(ui), std::vector<std::string>{"Test operation completed without errors"});
  // The largest any child of this test program has been.
  struct rusage children {};
  ::getrusage(RUSAGE_CHILDREN, &children);
  EXPECT_LT(static_cast<std::uint64_t>(children.ru_maxrss) * 1024, kRar4DecoderMemory);
}

// A helper that tries to open a file or a socket once locked down dies.
TEST(RarDecoderProcess, HelperThatOpensAFileOrSocketDies) {
  if (!KernelHasSeccomp()) GTEST_SKIP() << "the kernel has no seccomp";
  for (const char* mode : {"open-file", "open-socket"}) {
    SCOPED_TRACE(mode);
    StandInDecoder standIn(mode);
    const int archive = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    DecoderProcess process;
    ASSERT_TRUE(process.Start(FindDecoderHelper(), archive, DecoderArguments{}));
    ::close(archive);
    Reply reply{};
    EXPECT_FALSE(process.Receive(&reply, sizeof reply, nullptr));
    const int status = process.Stop();
    EXPECT_TRUE(WIFSIGNALED(status)) << status;
    EXPECT_EQ(WTERMSIG(status), SIGSYS);
  }
}

struct Misbehaviour {
  const char* mode;
  // The damage text the run collects for the entry.
  std::string text;
  // How long the parent waits for a helper that sends nothing.
  std::optional<std::string> quietSeconds = std::nullopt;
};

void PrintTo(const Misbehaviour& misbehaviour, std::ostream* out) { *out << misbehaviour.mode; }

class MisbehavingHelper : public testing::TestWithParam<Misbehaviour> {};

const std::string kHeaderCorrupt = std::string("\n") + kPpmdEntry + " - the file header is corrupt";
const std::string kCrcFailed = std::string("\n") + kPpmdEntry + " - CRC failed";

TEST_P(MisbehavingHelper, EndsTheRunWithTheDamageTextAndLeavesNothing) {
  SKIP_WITHOUT_RAR_FIXTURES();
  StandInDecoder standIn(GetParam().mode);
  ScopedEnvironment quiet({{"PELORIX_RAR_DECODER_QUIET_SECONDS", GetParam().quietSeconds}});
  for (const char* verb : {"?UnpackTo?", "?Test?"}) {
    SCOPED_TRACE(verb);
    TempDir out;
    ScriptedFrontEnd ui;
    ::alarm(60);  // a guard against a hang: the default action ends the program
    const auto run = RunRarVerb(ui, verb, RarFixturesDir() + "/" + kPpmdFixture, out.str());
    ::alarm(0);
    EXPECT_EQ(BoxTexts(ui), std::vector<std::string>{GetParam().text});
    EXPECT_EQ(run.status, CPelorixDlg::kReportedErrors);
    EXPECT_TRUE(fs::is_empty(out.path())) << Describe(Snapshot(out.str()));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Modes, MisbehavingHelper,
    testing::Values(Misbehaviour{"crash-at-open", kHeaderCorrupt},
                    Misbehaviour{"crash-at-select", kHeaderCorrupt},
                    Misbehaviour{"garbage", kHeaderCorrupt},
                    Misbehaviour{"cpu-limit", kHeaderCorrupt},
                    Misbehaviour{"crash-in-block", kCrcFailed},
                    Misbehaviour{"flood", kCrcFailed},
                    // Blocked in a read its filter allows, a helper uses no
                    // CPU time: only the parent's bound on its quiet ends it.
                    Misbehaviour{"stall-at-select", kHeaderCorrupt, "2"},
                    Misbehaviour{"stall-in-block", kCrcFailed, "2"},
                    // Busy, then refusing: the entry's data cannot be read.
                    Misbehaviour{"working-then-refuse", kCrcFailed},
                    // Busy for longer than a pass over the whole stream takes.
                    Misbehaviour{"working-forever", kHeaderCorrupt}),
    [](const testing::TestParamInfo<Misbehaviour>& info) {
      std::string name = info.param.mode;
      for (char& c : name) {
        if (c == '-') c = '_';
      }
      return name;
    });

// A helper that never answers and that no limit stops: only the cancel can
// end the run. How soon it does is measured by bench/rar_decoder_cancel_bench.
TEST(RarDecoderProcess, CancelWhileTheHelperSpinsEndsTheRun) {
  SKIP_WITHOUT_RAR_FIXTURES();
  StandInDecoder standIn("spin");
  ScopedEnvironment patient({{"PELORIX_RAR_DECODER_QUIET_SECONDS", std::string("3600")}});
  TempDir out;
  ScriptedFrontEnd ui;
  int ticks = 0;
  ui.onProgress = [&](CPelorixDlg& dlg, int) {
    // A few timer ticks in, the run waits on the spinning helper.
    if (++ticks == 4) dlg.m_cancelRequested = 1;
  };
  ::alarm(60);  // a guard against a hang: the default action ends the program
  RunRarVerb(ui, "?UnpackTo?", RarFixturesDir() + "/" + kPpmdFixture, out.str());
  ::alarm(0);
  ASSERT_GE(ticks, 4);
  EXPECT_TRUE(ui.boxes.empty());
  EXPECT_TRUE(fs::is_empty(out.path())) << Describe(Snapshot(out.str()));
}

// Whichever step of its sandbox fails, the helper decodes nothing: the run
// names the archive and writes nothing, not even the entries before the
// first compressed one, which need no decoder.
class UnconfinedHelper : public testing::TestWithParam<const char*> {};

TEST_P(UnconfinedHelper, LeavesTheArchiveUnpackedAndSaysWhy) {
  SKIP_WITHOUT_RAR_FIXTURES();
  const char* sanitizerOptions = std::getenv("ASAN_OPTIONS");
  ScopedEnvironment fault({{"LD_PRELOAD", PELORIX_SANDBOX_FAULT_LIBRARY},
                           {"PELORIX_SANDBOX_FAULT", GetParam()},
                           // The library comes before the sanitizers' run-time.
                           {"ASAN_OPTIONS", std::string(sanitizerOptions ? sanitizerOptions : "") +
                                                ":verify_asan_link_order=0"}});
  // A RAR 4 archive read by the helper as it is, and a RAR 5 solid set that
  // the run rewrites into a plain archive for the helper's other back end.
  for (const std::string& archive :
       {RarFixturesDir() + "/test_read_format_rar_unicode.rar",
        FixtureNamed("test_read_format_rar5_multiarchive_solid.part01.rar").path}) {
    if (archive.empty()) continue;
    for (const char* verb : {"?UnpackTo?", "?Test?"}) {
      SCOPED_TRACE(archive + " " + verb);
      TempDir out;
      ScriptedFrontEnd ui;
      const auto run = RunRarVerb(ui, verb, archive, out.str());
      EXPECT_EQ(BoxTexts(ui), std::vector<std::string>{"\nCannot unpack " + archive +
                                                       ": the decoder could not be confined"});
      EXPECT_EQ(run.status, CPelorixDlg::kReportedErrors);
      EXPECT_TRUE(fs::is_empty(out.path())) << Describe(Snapshot(out.str()));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(FailingStep, UnconfinedHelper,
                         testing::Values("seccomp_load", "setrlimit", "no_new_privs", "capset",
                                         "landlock"),
                         [](const testing::TestParamInfo<const char*>& info) {
                           return std::string(info.param);
                         });

}  // namespace
