// The saved password in the desktop keyring: whole runs of the program
// against a real Secret Service on a private session bus, and without one.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "settings/BriskRegistry.h"
#include "secrets/Crypto.h"
#include "PrivateSecretService.h"
#include "TestHarness.h"

using namespace testing_support;

namespace {

constexpr const char* kLabel = "Pelorix saved password";

class KeyringTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!service.failure().empty()) GTEST_SKIP() << service.failure();
    WriteFile(work / "doc.txt", std::string(5000, 'd'));
  }

  // Runs the program with the terminal front end, detached from any
  // terminal so that it reads its answers from `input`; `bus` is the
  // session bus address it is given ("" for none).
  int Run(const std::vector<std::string>& args, const std::string& input, const std::string& bus,
          std::string* output = nullptr) {
    WriteFile(work / "input", input);
    std::string command = "cd " + ShellQuote(work.str()) + " && env";
    command += bus.empty() ? " -u DBUS_SESSION_BUS_ADDRESS" : " DBUS_SESSION_BUS_ADDRESS=" + ShellQuote(bus);
    command += " PELORIX_UI=console LC_ALL=C.UTF-8 XDG_RUNTIME_DIR=" + ShellQuote(runtime.str());
    command += " setsid -w " + ShellQuote(PELORIX_BINARY);
    for (const std::string& arg : args) command += " " + ShellQuote(arg);
    command += " < " + ShellQuote(work / "input") + " 2>&1";
    return RunCommand(command, output);
  }

  int ZipWithSavedPassword(const std::string& archive, const std::string& input, const std::string& bus) {
    std::string output;
    const int status =
        Run({"?ZipWithMPW?", WriteListFile(work, {work / "doc.txt"}), archive}, input, bus, &output);
    EXPECT_EQ(status, 0) << output;
    return status;
  }

  static int UnzipTest(const std::string& archive, const std::string& password) {
    return RunCommand("unzip -tqq -P " + ShellQuote(password) + " " + ShellQuote(archive) + " >/dev/null 2>&1");
  }

  static void StoreInSettings(const std::string& password) {
    CCrypto crypto;
    crypto.SetPassPhrase(secrets::CipherPassPhrase());
    std::vector<std::uint8_t> encrypted;
    ASSERT_TRUE(crypto.EncryptText(password, encrypted));
    CBriskRegistry settings(CBriskRegistry::Write);
    settings.SetSection("Settings");
    settings.BinaryValue("PWCrypto", encrypted);
  }

  std::string SettingsText() const { return ReadFile(settings.configHome() + "/Vendrax/Morvath.ini"); }

  void ExpectKeyringHolds(const std::string& password) {
    const auto items = service.Items();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].label, kLabel);
    EXPECT_EQ(items[0].secret, password);
    EXPECT_EQ(items[0].attributes.at("application"), "pelorix");
  }

  IsolatedSettings settings;
  PrivateSecretService service;
  TempDir work;
  TempDir runtime;
};

TEST_F(KeyringTest, TheSavedPasswordGoesToTheKeyringAndNotIntoTheSettings) {
  ZipWithSavedPassword(work / "one.zip", "kr pw\nkr pw\n", service.address());
  EXPECT_EQ(UnzipTest(work / "one.zip", "kr pw"), 0);
  ExpectKeyringHolds("kr pw");
  EXPECT_EQ(SavedPasswordInSettings(), "<none>");
  EXPECT_EQ(SettingsText().find("PWCrypto"), std::string::npos);

  // The next run finds it there and asks nothing.
  ZipWithSavedPassword(work / "two.zip", "", service.address());
  EXPECT_EQ(UnzipTest(work / "two.zip", "kr pw"), 0);
}

TEST_F(KeyringTest, APasswordInTheSettingsMovesIntoTheKeyringAtStart) {
  StoreInSettings("old pw");
  ZipWithSavedPassword(work / "moved.zip", "", service.address());
  EXPECT_EQ(UnzipTest(work / "moved.zip", "old pw"), 0);
  ExpectKeyringHolds("old pw");
  EXPECT_EQ(SavedPasswordInSettings(), "<none>");
}

TEST_F(KeyringTest, TheZipOptionsSaveTheirPasswordInTheKeyring) {
  // Name, level, password twice, encryption, save.
  std::string output;
  ASSERT_EQ(Run({"?ZipTo?", WriteListFile(work, {work / "doc.txt"}), work / "Docs.zip"},
                "\n\nopt pw\nopt pw\nAES-256\ny\n", service.address(), &output),
            0)
      << output;
  ExpectKeyringHolds("opt pw");
  EXPECT_EQ(SavedPasswordInSettings(), "<none>");
  EXPECT_EQ(RunCommand("7z t -bd -p'opt pw' " + ShellQuote(work / "Docs.zip") + " >/dev/null"), 0);
  std::string listing;
  RunCommand("zipinfo " + ShellQuote(work / "Docs.zip"), &listing);
  EXPECT_NE(listing.find("u099"), std::string::npos) << listing;
}

TEST_F(KeyringTest, WithoutASessionBusTheSettingsKeepThePassword) {
  ZipWithSavedPassword(work / "file.zip", "file pw\nfile pw\n", "");
  EXPECT_EQ(UnzipTest(work / "file.zip", "file pw"), 0);
  EXPECT_EQ(SavedPasswordInSettings(), "file pw");
  EXPECT_TRUE(service.Items().empty());

  ZipWithSavedPassword(work / "again.zip", "", "");
  EXPECT_EQ(UnzipTest(work / "again.zip", "file pw"), 0);
}

TEST_F(KeyringTest, AKeyringThatDoesNotAnswerCountsAsAbsentForTheRun) {
  StoreInSettings("file pw");
  service.Freeze();
  const auto start = std::chrono::steady_clock::now();
  ZipWithSavedPassword(work / "frozen.zip", "", service.address());
  // The run ends while the keyring is still frozen: it gives up on it, as
  // it must on a keyring that never answers (only a hang passes 30 s).
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
  EXPECT_EQ(UnzipTest(work / "frozen.zip", "file pw"), 0);
  EXPECT_EQ(SavedPasswordInSettings(), "file pw");
}

}  // namespace
