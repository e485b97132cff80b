// The progress dialog's settings: loaded at start, saved by a report end only.
#include <gtest/gtest.h>

#include <QLocale>

#include <sys/stat.h>

#include <clocale>
#include <cmath>
#include <filesystem>

#include "settings/BriskRegistry.h"
#include "secrets/Crypto.h"
#include "TestHarness.h"

using testing_support::IsolatedSettings;
using testing_support::DialogRun;
using testing_support::RunDialogKeep;
using testing_support::TempDir;
using testing_support::WriteListFile;

namespace {

using Bytes = std::vector<std::uint8_t>;

JobServices WorkerThatEnds() {
  JobServices services;
  services.zipExtract = [](job::JobState& job) { job.PostMessage(UWM_JOB_END, 0); };
  return services;
}

// Runs "?Test?" on an archive with a worker that finds nothing wrong.
DialogRun RunReportedTest(ScriptedFrontEnd& ui, const TempDir& dir) {
  return RunDialogKeep(ui, WorkerThatEnds(), {"?Test?", WriteListFile(dir, {dir / "a.zip"})});
}

// Runs a verb that ends quietly right after the settings were loaded.
DialogRun RunQuietEnd(ScriptedFrontEnd& ui, const TempDir& dir) {
  return RunDialogKeep(ui, JobServices{}, {"?NoSuchVerb?", WriteListFile(dir, {dir / "a.zip"})});
}

void WriteSetting(const std::string& name, std::string text) {
  CBriskRegistry registry(CBriskRegistry::Write);
  registry.SetSection("Settings");
  ASSERT_EQ(registry.StringValue(name, text), CBriskRegistry::kOk);
}

void WriteSetting(const std::string& name, Bytes bytes) {
  CBriskRegistry registry(CBriskRegistry::Write);
  registry.SetSection("Settings");
  ASSERT_EQ(registry.BinaryValue(name, bytes), CBriskRegistry::kOk);
}

// Close to the present: within a day of now (the check is about "now"
// against a stored date years away, not about timing).
bool IsAboutNow(const base::OleDateTime& date) {
  return date.valid && std::fabs(date.days - base::OleDateTime::Now().days) < 1.0;
}

// Switches the C library and Qt to a German locale for the life of the
// object; where that locale is not installed the C library stays as it is.
class GermanLocale {
 public:
  GermanLocale() : m_previous(std::setlocale(LC_ALL, nullptr)) {
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE"}) {
      if (std::setlocale(LC_ALL, name)) break;
    }
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  }
  ~GermanLocale() {
    std::setlocale(LC_ALL, m_previous.c_str());
    QLocale::setDefault(QLocale::c());
  }

 private:
  std::string m_previous;
};

TEST(LoadSaveSettings, FirstRunCreatesTheStoreAndAReportEndWritesTheRecord) {
  IsolatedSettings settings;
  TempDir dir;
  ScriptedFrontEnd ui;
  const DialogRun run = RunReportedTest(ui, dir);
  ASSERT_EQ(run.status, CPelorixDlg::kReportedOk);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].text, "Test operation completed without errors");

  // What the load gave the dialog on the first run.
  EXPECT_EQ(run.dialog->m_compressionLevel, -1);
  EXPECT_EQ(run.dialog->m_lastOutputDir, "");
  EXPECT_EQ(run.dialog->m_savedPassword, "");
  EXPECT_TRUE(IsAboutNow(run.dialog->m_lastUpdateCheck));

  const std::string store = settings.configHome() + "/Vendrax/Morvath.ini";
  struct stat info {};
  ASSERT_EQ(::stat(store.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0600u);

  CBriskRegistry registry(CBriskRegistry::Read);
  registry.SetSection("Settings");
  base::OleDateTime checked;
  EXPECT_EQ(registry.DateValue("LastUpdateCheck", checked), CBriskRegistry::kOk);
  EXPECT_EQ(checked.Format(), run.dialog->m_lastUpdateCheck.Format());
  std::int32_t level = 99;
  EXPECT_EQ(registry.NumberValue("CompressionLevel", level), CBriskRegistry::kOk);
  EXPECT_EQ(level, -1);
  std::int32_t encryption = 99;
  EXPECT_EQ(registry.NumberValue("EncryptionMethod", encryption), CBriskRegistry::kOk);
  EXPECT_EQ(encryption, 0);
  std::string outputDir;
  EXPECT_EQ(registry.StringValue("LastOutputDir", outputDir), CBriskRegistry::kNotFound);
  Bytes password;
  EXPECT_EQ(registry.BinaryValue("PWCrypto", password), CBriskRegistry::kNotFound);
}

TEST(LoadSaveSettings, AReportEndWritesWhatTheRunChanged) {
  IsolatedSettings settings;
  TempDir dir;
  JobServices services = WorkerThatEnds();
  services.zipExtract = [](job::JobState& job) {
    job.m_errors.push_back("first");
    job.PostMessage(UWM_JOB_END, 0);
  };
  ScriptedFrontEnd ui;
  ui.classicFolderAnswers = {dir.str()};
  const DialogRun run =
      RunDialogKeep(ui, services, {"?UnpackTo?", WriteListFile(dir, {dir / "a.zip"})});
  ASSERT_EQ(run.status, CPelorixDlg::kReportedErrors);

  CBriskRegistry registry(CBriskRegistry::Read);
  registry.SetSection("Settings");
  std::string outputDir;
  EXPECT_EQ(registry.StringValue("LastOutputDir", outputDir), CBriskRegistry::kOk);
  EXPECT_EQ(outputDir, dir.str());
}

TEST(LoadSaveSettings, AQuietEndWritesNothing) {
  IsolatedSettings settings;
  TempDir dir;
  ScriptedFrontEnd ui;
  ASSERT_EQ(RunQuietEnd(ui, dir).status, CPelorixDlg::kOtherEnd);
  CBriskRegistry registry(CBriskRegistry::Read);
  registry.SetSection("Settings");
  std::string text;
  EXPECT_EQ(registry.StringValue("LastUpdateCheck", text), CBriskRegistry::kNotFound);
}

TEST(LoadSaveSettings, StoredValuesAreLoaded) {
  IsolatedSettings settings;
  TempDir dir;
  {
    CBriskRegistry registry(CBriskRegistry::Write);
    registry.SetSection("Settings");
    std::int32_t level = 9;
    std::int32_t encryption = 1;
    std::string outputDir = "/srv/out";
    registry.NumberValue("CompressionLevel", level);
    registry.NumberValue("EncryptionMethod", encryption);
    registry.StringValue("LastOutputDir", outputDir);
    CCrypto cipher;
    Bytes stored;
    ASSERT_TRUE(cipher.SetPassPhrase(secrets::CipherPassPhrase()));
    ASSERT_TRUE(cipher.EncryptText("s3cret", stored));
    registry.BinaryValue("PWCrypto", stored);
  }
  ScriptedFrontEnd ui;
  const DialogRun run = RunQuietEnd(ui, dir);
  EXPECT_EQ(run.dialog->m_compressionLevel, 9);
  EXPECT_EQ(run.dialog->m_encryptionMethod, job::ZipEncryption::aes256);
  EXPECT_EQ(run.dialog->m_lastOutputDir, "/srv/out");
  EXPECT_EQ(run.dialog->m_savedPassword, "s3cret");
}

TEST(LoadSaveSettings, TheCheckTimeReadsTheSameUnderAnyLocale) {
  IsolatedSettings settings;
  TempDir dir;
  WriteSetting("LastUpdateCheck", std::string("07/04/2012 09:05:00"));
  GermanLocale german;
  ScriptedFrontEnd ui;
  const DialogRun run = RunQuietEnd(ui, dir);
  const base::OleDateTime& checked = run.dialog->m_lastUpdateCheck;
  EXPECT_TRUE(checked.valid);
  EXPECT_NEAR(checked.days, base::OleDateTime::FromParts(2012, 7, 4, 9, 5, 0).days, 1e-6);
  EXPECT_EQ(checked.Format(), "07/04/2012 09:05:00");
}

TEST(LoadSaveSettings, ACheckTimeThatIsNoUsableDateBecomesNow) {
  const std::pair<const char*, std::string> cases[] = {
      {"text", "not a date"},
      {"local pattern", "04.07.2012 09:05:00"},
      {"day zero", "12/30/1899 00:00:00"},
      {"before day zero", "12/29/1899 12:00:00"},
  };
  for (const auto& [what, text] : cases) {
    IsolatedSettings settings;
    TempDir dir;
    WriteSetting("LastUpdateCheck", text);
    ScriptedFrontEnd ui;
    EXPECT_TRUE(IsAboutNow(RunQuietEnd(ui, dir).dialog->m_lastUpdateCheck)) << what;
  }
}

TEST(LoadSaveSettings, ValuesOfTheWrongTypeTakeTheirDefaults) {
  IsolatedSettings settings;
  TempDir dir;
  WriteSetting("CompressionLevel", std::string("9"));
  WriteSetting("EncryptionMethod", std::string("1"));
  WriteSetting("LastOutputDir", Bytes{'/', 'x'});
  WriteSetting("LastUpdateCheck", Bytes{'0', '7'});
  ScriptedFrontEnd ui;
  const DialogRun run = RunQuietEnd(ui, dir);
  EXPECT_EQ(run.dialog->m_compressionLevel, -1);
  EXPECT_EQ(run.dialog->m_encryptionMethod, job::ZipEncryption::zipCrypto);
  EXPECT_EQ(run.dialog->m_lastOutputDir, "");
  EXPECT_TRUE(IsAboutNow(run.dialog->m_lastUpdateCheck));
}

TEST(LoadSaveSettings, AStoredPasswordThatDoesNotDecryptIsNoSavedPasswordAndStays) {
  CCrypto otherPhrase;
  ASSERT_TRUE(otherPhrase.SetPassPhrase("another phrase"));
  Bytes underOtherPhrase;
  ASSERT_TRUE(otherPhrase.EncryptText("s3cret", underOtherPhrase));
  const std::pair<const char*, Bytes> cases[] = {
      {"5 bytes", {1, 2, 3, 4, 5}},
      {"another pass phrase", underOtherPhrase},
      {"empty", {}},
  };
  for (const auto& [what, stored] : cases) {
    IsolatedSettings settings;
    TempDir dir;
    WriteSetting("PWCrypto", stored);
    ScriptedFrontEnd ui;
    EXPECT_EQ(RunReportedTest(ui, dir).dialog->m_savedPassword, "") << what;
    CBriskRegistry registry(CBriskRegistry::Read);
    registry.SetSection("Settings");
    Bytes kept;
    EXPECT_EQ(registry.BinaryValue("PWCrypto", kept), CBriskRegistry::kOk) << what;
    EXPECT_EQ(kept, stored) << what;
  }
  IsolatedSettings settings;
  TempDir dir;
  WriteSetting("PWCrypto", std::string("plain text"));
  ScriptedFrontEnd ui;
  EXPECT_EQ(RunQuietEnd(ui, dir).dialog->m_savedPassword, "") << "a text value";
}

}  // namespace
