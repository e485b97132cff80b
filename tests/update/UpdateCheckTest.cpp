#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>

#include "settings/BriskRegistry.h"
#include "LoopbackHttpServer.h"
#include "TestHarness.h"
#include "dialogs/UpdateCheck.h"

using namespace testing_support;
using Resources = std::map<std::string, LoopbackHttpServer::Resource>;

namespace {

constexpr const char* kQuestion =
    "There is a new version available.\r\n Would you like to download the installer?";
constexpr const char* kVersionPath = "/update/morvath_version.txt";
constexpr const char* kPagePath = "/update/morvath_updpage.txt";
constexpr double kHour = 1.0 / 24.0;

bool Connected() { return true; }

base::OleDateTime DaysAgo(double days) { return {base::OleDateTime::Now().days - days, true}; }

int QuestionCount(const ScriptedFrontEnd& ui) {
  int count = 0;
  for (const auto& box : ui.boxes) {
    if (box.text == kQuestion && box.icon == dialogs::BoxIcon::Question) ++count;
  }
  return count;
}

class UpdateCheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureApplication();
    // Requests to the loopback server must not detour through a proxy.
    for (const char* variable : {"http_proxy", "HTTP_PROXY", "all_proxy", "ALL_PROXY"}) {
      ::unsetenv(variable);
    }
  }

  // Runs the check on a dialog whose last check lies `daysAgo` in the past.
  bool Check(const std::string& host, double daysAgo = 8.0,
             const std::function<bool()>& isConnected = Connected) {
    state = {DaysAgo(daysAgo), kPelorixVersion};
    return dialogs::CheckForUpdateAt(state, ui, host, isConnected);
  }

  IsolatedSettings settings;
  ScriptedFrontEnd ui;
  dialogs::UpdateCheckState state;
};

struct VersionCase {
  std::string serverLine;
  bool prompts;
};

TEST_F(UpdateCheckTest, PromptsOnlyForAGreaterVersionLine) {
  const std::vector<VersionCase> cases = {
      {"1.0", false},
      {"1.0.1", true},
      {"0.9", false},
      {"10.0", false},  // shortened to "1"
      {"1.00", false},
      {"1.1", true},
      {"2", true},
      {"", false},
      {"1.0\r", false},  // a Windows line end is no part of the version
      {"1.0 \t", false},
      {"1.0\r\n<html>ignored</html>", false},
      {"1.1\r", true},
      {"1.1\r\n<html>ignored</html>", true},
      {"1." + std::string(17, '1'), true},    // 19 characters
      {"1." + std::string(18, '1'), false},   // 20 characters
      {"9.9.9.9.9.9.9.9.9.9.9.9.9", false},   // 25 characters
      {std::string(5000, '9'), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("server line: \"" + c.serverLine + "\"");
    LoopbackHttpServer server(Resources{{kVersionPath, {c.serverLine}}});
    ui.boxes.clear();
    ui.questionAnswers = {dialogs::BoxAnswer::No};
    EXPECT_FALSE(Check(server.host()));
    EXPECT_EQ(QuestionCount(ui), c.prompts ? 1 : 0);
    EXPECT_EQ(server.requestedPaths(), std::vector<std::string>{kVersionPath});
    EXPECT_TRUE(ui.openedUrls.empty());
  }
}

TEST_F(UpdateCheckTest, AnswerOfAnyHttpStatusIsRead) {
  LoopbackHttpServer server(Resources{{kVersionPath, {"1.1", 404}}});
  ui.questionAnswers = {dialogs::BoxAnswer::No};
  EXPECT_FALSE(Check(server.host()));
  EXPECT_EQ(QuestionCount(ui), 1);
}

struct PageCase {
  std::string pageLine;
  std::string opened;  // "" when nothing may be opened
};

TEST_F(UpdateCheckTest, YesOpensOnlyAnHttpAddressWithAHost) {
  const std::vector<PageCase> cases = {
      {"http://downloads.example/pelorix", "http://downloads.example/pelorix"},
      {"https://downloads.example/get?v=1.1\r\nsecond line", "https://downloads.example/get?v=1.1"},
      {"HTTPS://downloads.example/", "HTTPS://downloads.example/"},
      {"", ""},
      {"file:///etc/passwd", ""},
      {"javascript:alert(1)", ""},
      {"/update/setup.exe", ""},
      {"http:///no-host", ""},
      {"ftp://downloads.example/pelorix", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("page line: \"" + c.pageLine + "\"");
    LoopbackHttpServer server(Resources{{kVersionPath, {"1.1\n"}}, {kPagePath, {c.pageLine}}});
    ui.openedUrls.clear();
    ui.questionAnswers = {dialogs::BoxAnswer::Yes};
    EXPECT_TRUE(Check(server.host()));
    EXPECT_EQ(server.requestedPaths(), (std::vector<std::string>{kVersionPath, kPagePath}));
    if (c.opened.empty()) {
      EXPECT_TRUE(ui.openedUrls.empty());
    } else {
      EXPECT_EQ(ui.openedUrls, std::vector<std::string>{c.opened});
    }
  }
}

TEST_F(UpdateCheckTest, YesWithoutABrowserShowsTheAddress) {
  LoopbackHttpServer server(Resources{{kVersionPath, {"1.1"}}, {kPagePath, {"https://downloads.example/get"}}});
  ui.questionAnswers = {dialogs::BoxAnswer::Yes};
  ui.browserStarts = false;
  EXPECT_TRUE(Check(server.host()));
  EXPECT_EQ(ui.openedUrls, std::vector<std::string>{"https://downloads.example/get"});
  ASSERT_EQ(ui.boxes.size(), 2u);
  EXPECT_EQ(ui.boxes[1].text,
            "No web browser could be started. To download the installer, open this address:\r\n"
            "https://downloads.example/get");
  EXPECT_EQ(ui.boxes[1].icon, dialogs::BoxIcon::Information);
}

TEST_F(UpdateCheckTest, FailedPageRequestLetsTheJobGoOn) {
  LoopbackHttpServer server(Resources{{kVersionPath, {"1.1"}}, {kPagePath, {"", 200, true}}});
  ui.questionAnswers = {dialogs::BoxAnswer::Yes};
  EXPECT_FALSE(Check(server.host()));
  // (The network layer may retry a dropped request once.)
  EXPECT_EQ(server.requestedPaths().back(), kPagePath);
  EXPECT_TRUE(ui.openedUrls.empty());
}

TEST_F(UpdateCheckTest, NoAsksForNoPage) {
  LoopbackHttpServer server(Resources{{kVersionPath, {"1.1"}}, {kPagePath, {"http://example.test/"}}});
  ui.questionAnswers = {dialogs::BoxAnswer::No};
  EXPECT_FALSE(Check(server.host()));
  EXPECT_EQ(server.requestedPaths(), std::vector<std::string>{kVersionPath});
}

TEST_F(UpdateCheckTest, RefusedConnectionIsSilent) {
  EXPECT_FALSE(Check("127.0.0.1:" + std::to_string(LoopbackHttpServer::UnusedPort())));
  EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(UpdateCheckTest, NoConnectionMakesNoRequestButCountsAsACheck) {
  LoopbackHttpServer server(Resources{{kVersionPath, {"1.1"}}});
  EXPECT_FALSE(Check(server.host(), 8.0, [] { return false; }));
  EXPECT_EQ(server.connections(), 0);
  EXPECT_LT(std::abs(state.lastCheck.days - base::OleDateTime::Now().days), 1.0 / 1440);
}

struct DayCase {
  double daysAgo;
  bool requests;
};

TEST_F(UpdateCheckTest, AsksTheServerOnlyAfterSevenWholeDays) {
  const std::vector<DayCase> cases = {
      {6.0 + 23 * kHour, false},
      {7.0, true},
      {30.0, true},
      {0.0, false},
      {-10.0, false},  // a last check dated in the future
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("days ago: " + std::to_string(c.daysAgo));
    LoopbackHttpServer server(Resources{{kVersionPath, {"1.0"}}});
    const base::OleDateTime before = DaysAgo(c.daysAgo);
    Check(server.host(), c.daysAgo);
    EXPECT_EQ(server.connections(), c.requests ? 1 : 0);
    if (c.requests) {
      EXPECT_GT(state.lastCheck.days, before.days + 1.0);
    } else {
      EXPECT_NEAR(state.lastCheck.days, before.days, 1e-9);
    }
  }
}

TEST(ElapsedWholeDays, RoundsByHalfASecondThenTruncates) {
  const double second = 1.0 / 86400;
  struct Case {
    double difference;
    long long days;
  };
  const std::vector<Case> cases = {
      {7.0, 7},          {7.0 - 0.4 * second, 7},  {7.0 - 0.6 * second, 6},
      {6.99, 6},         {0.0, 0},                 {-7.0 + 0.4 * second, -7},
      {-7.0 + 0.6 * second, -6},
  };
  const base::OleDateTime earlier{45000.0, true};
  for (const auto& c : cases) {
    EXPECT_EQ(dialogs::ElapsedWholeDays(earlier, {earlier.days + c.difference, true}), c.days)
        << "difference " << c.difference;
  }
}

TEST_F(UpdateCheckTest, EmptyBuildHostMakesNoCheckAtAll) {
  if (std::string(PELORIX_UPDATE_HOST) != "") GTEST_SKIP() << "built with an update host";
  const base::OleDateTime old = DaysAgo(30.0);
  state = {old, kPelorixVersion};
  EXPECT_FALSE(dialogs::RunUpdateCheck(state, ui));
  EXPECT_EQ(state.lastCheck.days, old.days);
}

// ---- Whole runs of the dialog -------------------------------------------

class UpdateCheckRunTest : public UpdateCheckTest {
 protected:
  void SetUp() override {
    UpdateCheckTest::SetUp();
    WriteFile(folder / "a.txt", "alpha");
    listFile = WriteListFile(folder, {folder / "a.txt"});
  }

  void SeedLastCheck(double daysAgo) {
    CBriskRegistry registry(CBriskRegistry::Write);
    registry.SetSection("Settings");
    base::OleDateTime last = DaysAgo(daysAgo);
    registry.DateValue("LastUpdateCheck", last);
  }

  static std::optional<base::OleDateTime> StoredLastCheck() {
    CBriskRegistry registry(CBriskRegistry::Read);
    registry.SetSection("Settings");
    base::OleDateTime stored;
    if (registry.DateValue("LastUpdateCheck", stored) != CBriskRegistry::kOk) return std::nullopt;
    return stored;
  }

  // A zip run whose worker only notes that it ran.
  DialogRun RunZip(const std::string& host) {
    JobServices services;
    services.zipCreate = [this](job::JobState& job) {
      workerRan = true;
      job.PostMessage(UWM_JOB_END, 0);
    };
    services.checkForUpdate = [host](CPelorixDlg& d) {
      return dialogs::CheckForUpdateOn(d, [&host](dialogs::UpdateCheckState& check, dialogs::IFrontEnd& front) {
        return dialogs::CheckForUpdateAt(check, front, host, Connected);
      });
    };
    return RunDialogKeep(ui, std::move(services), {"?Zip?", listFile, folder / "out.zip"});
  }

  TempDir folder;
  std::string listFile;
  bool workerRan = false;
};

TEST_F(UpdateCheckRunTest, YesWithAnEmptyPageEndsTheRunWithoutTheJob) {
  SeedLastCheck(8.0);
  LoopbackHttpServer server(Resources{{kVersionPath, {"1.1"}}, {kPagePath, {""}}});
  ui.questionAnswers = {dialogs::BoxAnswer::Yes};
  const DialogRun run = RunZip(server.host());
  EXPECT_FALSE(workerRan);
  EXPECT_TRUE(ui.openedUrls.empty());
  EXPECT_EQ(QuestionCount(ui), 1);
  EXPECT_TRUE(std::filesystem::exists(listFile)) << "the list file is neither read nor deleted";
  EXPECT_EQ(run.status, CPelorixDlg::kReportedOk);
  const auto stored = StoredLastCheck();
  ASSERT_TRUE(stored);
  EXPECT_NEAR(stored->days, base::OleDateTime::Now().days, 1.0 / 1440);
}

// Only a run that goes on to a job asks the server; the others end as they
// would without the check.
TEST_F(UpdateCheckRunTest, ARunThatDoesNoJobAsksNothing) {
  const std::string emptyList = folder / "empty-list.txt";
  struct Case {
    const char* what;
    std::vector<std::string> args;
  };
  for (const Case& c : std::vector<Case>{{"an unknown verb", {"?Shred?", listFile}},
                                         {"a list file that cannot be read", {"?Zip?", folder / "gone.txt"}},
                                         {"an extraction verb with no item", {"?UnpackHere?", emptyList}}}) {
    SCOPED_TRACE(c.what);
    WriteFile(emptyList, "**\n");
    SeedLastCheck(8.0);
    LoopbackHttpServer server(Resources{{kVersionPath, {"1.1"}}});
    ui.boxes.clear();
    ui.questionAnswers = {dialogs::BoxAnswer::No};
    JobServices services;
    services.checkForUpdate = [&server](CPelorixDlg& d) {
      return dialogs::CheckForUpdateOn(d, [&server](dialogs::UpdateCheckState& check, dialogs::IFrontEnd& front) {
        return dialogs::CheckForUpdateAt(check, front, server.host(), Connected);
      });
    };
    const DialogRun run = RunDialogKeep(ui, std::move(services), c.args);
    EXPECT_EQ(server.connections(), 0);
    EXPECT_EQ(QuestionCount(ui), 0);
    EXPECT_EQ(run.status, CPelorixDlg::kOtherEnd);
  }
}

TEST_F(UpdateCheckRunTest, ServerThatNeverAnswersDelaysTheJobOnlyUntilTheTimeOut) {
  SeedLastCheck(8.0);
  LoopbackHttpServer server(Resources{}, LoopbackHttpServer::Mode::NeverAnswer);
  const auto start = std::chrono::steady_clock::now();
  RunZip(server.host());
  EXPECT_TRUE(workerRan);
  EXPECT_EQ(server.connections(), 1);
  EXPECT_TRUE(ui.boxes.empty());
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
}

TEST_F(UpdateCheckRunTest, FirstRunAsksNothingAndTheReportEndStoresTheTime) {
  LoopbackHttpServer server(Resources{{kVersionPath, {"1.1"}}});
  RunZip(server.host());
  EXPECT_TRUE(workerRan);
  EXPECT_EQ(server.connections(), 0);
  EXPECT_TRUE(ui.boxes.empty());
  const auto stored = StoredLastCheck();
  ASSERT_TRUE(stored);
  EXPECT_NEAR(stored->days, base::OleDateTime::Now().days, 1.0 / 1440);
}

}  // namespace
