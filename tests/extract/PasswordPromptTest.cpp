// The password prompt loop around encrypted archives.
#include <gtest/gtest.h>

#include <filesystem>

#include "BriskRegistry.h"
#include "Crypto.h"
#include "ExtractTestSupport.h"
#include "PasswordDialog.h"

using namespace extract_test;
using testing_support::IsolatedSettings;
using testing_support::ReadFile;
namespace fs = std::filesystem;

namespace {

constexpr const char* kEnter = "Enter password for protected files";
constexpr const char* kIncorrect = "Password was incorrect\r\nPlease try again";

class PasswordPromptTest : public ::testing::Test {
 protected:
  // plain.txt, then secret.txt encrypted with the password.
  std::string MakeArchive(const std::string& password) {
    WriteFileAt("plain.txt", "open\n");
    WriteFileAt("secret.txt", "hidden\n");
    const std::string archive = work / "locked.zip";
    MustRun("cd " + ShellQuote(work / "in") + " && zip -q " + ShellQuote(archive) + " plain.txt && zip -q -P " +
            ShellQuote(password) + " " + ShellQuote(archive) + " secret.txt");
    return archive;
  }
  void WriteFileAt(const std::string& name, const std::string& content) {
    fs::create_directories(work / "in");
    testing_support::WriteFile(work / ("in/" + name), content);
  }
  void SaveThePassword(const std::string& password) {
    CCrypto crypto;
    crypto.SetPassPhrase(CipherPassPhrase());
    std::vector<std::uint8_t> stored;
    ASSERT_TRUE(crypto.EncryptText(password, stored));
    CBriskRegistry registry(CBriskRegistry::Write);
    registry.SetSection("Settings");
    registry.BinaryValue("PWCrypto", stored);
  }

  IsolatedSettings settings;
  TempDir work;
};

TEST_F(PasswordPromptTest, WrongThenRightPasswordExtractsEverything) {
  const std::string archive = MakeArchive("Secret");
  ScriptedFrontEnd ui;
  ui.passwordAnswers = {std::string("wrong"), std::string("Secret")};
  auto run = RunVerb(ui, "?UnpackToFolder?", archive);
  EXPECT_EQ(ui.promptMessages, (std::vector<std::string>{kEnter, kIncorrect}));
  EXPECT_TRUE(ui.boxes.empty());
  EXPECT_EQ(run.status, CPelorixDlg::kReportedOk);
  EXPECT_EQ(ReadFile(work / "locked/plain.txt"), "open\n");
  EXPECT_EQ(ReadFile(work / "locked/secret.txt"), "hidden\n");
  EXPECT_EQ(run.dialog->m_passwordGiven, 1);
}

TEST_F(PasswordPromptTest, FittingSavedPasswordShowsNoPrompt) {
  SaveThePassword("Secret");
  const std::string archive = MakeArchive("Secret");
  ScriptedFrontEnd ui;
  RunVerb(ui, "?Test?", archive);
  EXPECT_TRUE(ui.promptMessages.empty());
  EXPECT_EQ(BoxTexts(ui), std::vector<std::string>{"Test operation completed without errors"});
}

TEST_F(PasswordPromptTest, WrongSavedPasswordLeadsToTheFirstPromptText) {
  SaveThePassword("Other");
  const std::string archive = MakeArchive("Secret");
  ScriptedFrontEnd ui;
  ui.passwordAnswers = {std::string("Secret")};
  RunVerb(ui, "?UnpackToFolder?", archive);
  EXPECT_EQ(ui.promptMessages, std::vector<std::string>{kEnter});
  EXPECT_EQ(ReadFile(work / "locked/secret.txt"), "hidden\n");
}

TEST_F(PasswordPromptTest, CancelEndsQuietlyKeepingWhatWasWritten) {
  const std::string archive = MakeArchive("Secret");
  ScriptedFrontEnd ui;  // the exhausted script cancels the prompt
  auto run = RunVerb(ui, "?UnpackToFolder?", archive);
  EXPECT_EQ(ui.promptMessages, std::vector<std::string>{kEnter});
  EXPECT_TRUE(ui.boxes.empty());
  EXPECT_EQ(run.status, CPelorixDlg::kOtherEnd);
  EXPECT_EQ(ReadFile(work / "locked/plain.txt"), "open\n");
  EXPECT_EQ(Snapshot(work / "locked").size(), 1u);
}

TEST_F(PasswordPromptTest, EmptyAnswerIsRefusedAndBlanksAreAPassword) {
  const std::string archive = MakeArchive("  ");
  ScriptedFrontEnd ui;
  ui.passwordAnswers = {std::string(""), std::string("  ")};
  RunVerb(ui, "?UnpackToFolder?", archive);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].text, "Type a password");
  EXPECT_EQ(ui.boxes[0].icon, BoxIcon::Error);
  ASSERT_EQ(ui.focusMoves.size(), 1u);
  EXPECT_EQ(ui.focusMoves[0].controlId, CPasswordDialog::kPasswordField);
  EXPECT_EQ(ui.promptMessages, std::vector<std::string>{kEnter});
  EXPECT_EQ(ReadFile(work / "locked/secret.txt"), "hidden\n");
}

TEST_F(PasswordPromptTest, PassedOverEntriesAreReportedOnceAcrossRestarts) {
  // An escaping entry ahead of the encrypted one is met by every run.
  const std::string archive = work / "mixed.zip";
  WriteFileAt("secret.txt", "hidden\n");
  RunPython("z = zipfile.ZipFile(" + PyString(archive) + R"(, 'w')
z.writestr('../evil.txt', b'x')
z.writestr('plain.txt', b'open')
z.close()
)");
  MustRun("cd " + ShellQuote(work / "in") + " && zip -q -P Secret " + ShellQuote(archive) + " secret.txt");
  ScriptedFrontEnd ui;
  ui.passwordAnswers = {std::string("wrong"), std::string("Secret")};
  RunVerb(ui, "?UnpackToFolder?", archive);
  EXPECT_EQ(ui.promptMessages.size(), 2u);
  EXPECT_EQ(BoxTexts(ui), std::vector<std::string>{
                              "Passed over ../evil.txt: its path leads outside the destination folder."});
  EXPECT_EQ(ReadFile(work / "mixed/secret.txt"), "hidden\n");
}

TEST(PasswordDialogTest, AnswersAreWrittenIntoTheJobState) {
  testing_support::EnsureApplication();
  ScriptedFrontEnd ui;
  CPelorixDlg dialog(ui, {});
  CPasswordDialog prompt(&dialog, kEnter);
  prompt.OnCancel();
  EXPECT_EQ(dialog.m_dialogCancelled, 1);
  EXPECT_EQ(dialog.m_passwordGiven, 0);
}

}  // namespace
