// The zip options dialog's logic: what it shows, its checks in order with
// their texts and focus moves, and what an accepted Start writes.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <deque>
#include <filesystem>

#include "settings/BriskRegistry.h"
#include "secrets/Crypto.h"
#include "TestHarness.h"
#include "dialogs/ZiptoDlg.h"

using testing_support::IsolatedSettings;
using testing_support::SavedPasswordInSettings;
using testing_support::TempDir;
using testing_support::WriteFile;

namespace {

// Plays the dialog's user: calls are logged in order and replies come from what the test set
// beforehand. The logs are never cleared, so a host passed to two OnStart calls holds the boxes
// and focus moves of both.
class RecordingHost : public IZiptoHost {
 public:
  struct Box {
    std::string text;
    dialogs::BoxIcon icon;
  };
  // The box is logged before the reply is picked, so a question that gets No still counts in
  // boxes. Warnings and errors return Ok without touching the queue; answers therefore needs one
  // element per question only.
  dialogs::BoxAnswer MessageBox(const std::string& text, dialogs::BoxIcon icon) override {
    boxes.push_back({text, icon});
    if (icon != dialogs::BoxIcon::Question) return dialogs::BoxAnswer::Ok;
    // An empty queue means No, so a question the test did not plan for refuses instead of reading
    // front() of an empty deque, which is undefined.
    const dialogs::BoxAnswer answer = answers.empty() ? dialogs::BoxAnswer::No : answers.front();
    if (!answers.empty()) answers.pop_front();
    return answer;
  }
  void FocusField(int controlId, bool selectAll) override { focus.push_back({controlId, selectAll}); }
  std::string BrowseSaveZip(bool modern, const std::string& initialName) override {
    browsed.push_back({modern, initialName});
    return chosen;
  }

  std::deque<dialogs::BoxAnswer> answers;
  std::vector<Box> boxes;
  std::vector<std::pair<int, bool>> focus;
  std::vector<std::pair<bool, std::string>> browsed;
  // While empty, BrowseSaveZip returns an empty string, which OnBrowse turns into std::nullopt.
  std::string chosen;
};

// One job with its own settings and front end. Members are destroyed in reverse order, so the job
// goes before the ui it was made with and before the settings. Tests build a new fixture per row,
// so no accepted flag or password carries over.
struct DialogFixture {
  DialogFixture() {
    testing_support::EnsureApplication();
    // Made in the body rather than as an initialiser, so that EnsureApplication has run before the
    // job's constructor does.
    job = std::make_unique<CPelorixDlg>(ui, JobServices{});
  }
  // The path has to be set before OnInitDialog, which splits it: "/out/Docs.zip" shows the name
  // "Docs.zip" and keeps the folder "/out". The dialog works on the fixture's job through a plain
  // pointer, so it must not outlive the fixture.
  CZiptoDlg Open(const std::string& proposed) {
    CZiptoDlg dialog(job.get());
    dialog.m_strInitialPath = proposed;
    shown = dialog.OnInitDialog();
    return dialog;
  }
  IsolatedSettings settings;
  ScriptedFrontEnd ui;
  std::unique_ptr<CPelorixDlg> job;
  CZiptoDlg::InitialState shown;
};

}  // namespace

TEST(ZiptoDlg, InitialisationShowsTheProposalAndTheLevel) {
  // Pairs of job level and expected list index. Only 0, 1, 3, 5, 7 and 9 have an entry of their
  // own; levels between them, above 9 or negative select index 3, "Normal".
  const std::pair<int, int> levels[] = {{0, 0}, {1, 1}, {3, 2}, {5, 3}, {7, 4}, {9, 5}, {-1, 3},
                                        {2, 3}, {4, 3},  {6, 3}, {8, 3}, {10, 3}, {-7, 3}};
  for (const auto& [level, index] : levels) {
    DialogFixture fixture;
    // Must come before Open, since the selected index is worked out during initialisation.
    fixture.job->m_compressionLevel = level;
    const CZiptoDlg dialog = fixture.Open("/out/Docs.zip");
    EXPECT_EQ(fixture.shown.selectedLevel, index) << level;
    EXPECT_EQ(fixture.shown.levelTexts,
              (std::vector<std::string>{"Store", "Fastest", "Fast", "Normal", "Good", "Best"}));
    EXPECT_EQ(fixture.shown.name, "Docs.zip");
    EXPECT_EQ(dialog.m_strFolder, "/out");
  }
}

TEST(ZiptoDlg, StartChecksInOrder) {
  struct CheckCase {
    std::string name, password, retype;
    std::string text;
    int focusId;
    bool selectAll;
  };
  // Every row leaves the name empty, so the first three also prove that the password checks come
  // before the name check: their box is about the password and is the only one. "pw" against "pW"
  // shows that the comparison heeds case, and the "same" row that matching passwords go on to the
  // name check.
  const CheckCase cases[] = {
      {"", "pw", "", "You must retype password for verification", CZiptoDlg::kRetypeField, true},
      {"", "", "pw", "You must fill in both password fields", CZiptoDlg::kPasswordField, true},
      {"", "pw", "pW", "Passwords do not match", CZiptoDlg::kPasswordField, true},
      {"", "", "", "You must choose a name for the archive", CZiptoDlg::kNameField, false},
      {"", "same", "same", "You must choose a name for the archive", CZiptoDlg::kNameField, false},
  };
  for (const auto& check : cases) {
    SCOPED_TRACE(check.text);
    [&] {  // a failed ASSERT ends only this row
      DialogFixture fixture;
      CZiptoDlg dialog = fixture.Open("/out/Docs.zip");
      RecordingHost host;
      // The save box is ticked, so a password saved ahead of the checks would show up in the
      // settings below.
      EXPECT_FALSE(dialog.OnStart({check.name, 5, check.password, check.retype, true}, host));
      ASSERT_EQ(host.boxes.size(), 1u);
      EXPECT_EQ(host.boxes[0].text, check.text);
      EXPECT_EQ(host.boxes[0].icon, dialogs::BoxIcon::Warning) << "an input check, not a failure";
      EXPECT_EQ(host.focus, (std::vector<std::pair<int, bool>>{{check.focusId, check.selectAll}}));
      // Nothing is written until every check passes.
      EXPECT_EQ(fixture.job->m_zipPath, "");
      EXPECT_EQ(fixture.job->m_zipOptionsAccepted, 0);
      EXPECT_EQ(fixture.job->m_passwordGiven, 0);
      EXPECT_EQ(fixture.job->m_savedPassword, "");
      EXPECT_EQ(SavedPasswordInSettings(), "<none>");
    }();
  }
}

TEST(ZiptoDlg, AcceptedStartWritesTheJob) {
  // The inverse of the level table in the initialisation test: index 4, "Good", must write level
  // 7.
  constexpr int kLevelOfIndex[] = {0, 1, 3, 5, 7, 9};
  TempDir dir;
  WriteFile(dir / "file", "a file where a folder would be needed");
  struct NameCase {
    std::string typed;
    std::string archive;
  };
  const NameCase cases[] = {
      {"New", dir / "New.zip"},               // a bare name goes into the proposed folder
      {"data.tar", dir / "data.tar.zip"},     // ".zip" added unless the extension is zip
      {"Backup.ZIP", dir / "Backup.ZIP"},     // any case
      {dir / "x.zip", dir / "x.zip"},
  };
  for (const auto& name : cases) {
    SCOPED_TRACE(name.typed);
    [&] {  // a failed ASSERT ends only this row
      // Each name is tried with all six level indexes, each time on a new job, so the accepted
      // flag can only come from this Start.
      for (int index = 0; index < 6; ++index) {
        DialogFixture fixture;
        CZiptoDlg dialog = fixture.Open(dir / "Docs.zip");
        RecordingHost host;
        ASSERT_TRUE(dialog.OnStart({name.typed, index, "", "", true}, host));
        EXPECT_TRUE(host.boxes.empty());
        EXPECT_EQ(fixture.job->m_zipPath, name.archive);
        EXPECT_EQ(fixture.job->m_compressionLevel, kLevelOfIndex[index]);
        EXPECT_EQ(fixture.job->m_zipOptionsAccepted, 1);
        // No password: none for the job and nothing saved, box ticked or not.
        EXPECT_EQ(fixture.job->m_passwordGiven, 0);
        EXPECT_EQ(fixture.job->m_savedPassword, "");
        EXPECT_EQ(SavedPasswordInSettings(), "<none>");
      }
    }();
  }
}

TEST(ZiptoDlg, PasswordIsGivenAndSavedOnlyWhenAsked) {
  for (const bool save : {false, true}) {
    SCOPED_TRACE(save ? "saved" : "not saved");
    DialogFixture fixture;
    CZiptoDlg dialog = fixture.Open("/tmp/Docs.zip");
    RecordingHost host;
    // The password has a space and non-ASCII letters, and must come back unchanged from the job
    // and from the settings. The job gets it in both passes; the saved copies depend on the flag.
    EXPECT_TRUE(dialog.OnStart({"Docs", 3, "päss wörd", "päss wörd", save}, host));
    EXPECT_EQ(fixture.job->m_passwordGiven, 1);
    EXPECT_EQ(fixture.job->m_password, "päss wörd");
    EXPECT_EQ(fixture.job->m_savedPassword, save ? "päss wörd" : "");
    EXPECT_EQ(SavedPasswordInSettings(), save ? "päss wörd" : "<none>");
  }
}

TEST(ZiptoDlg, MissingFolderIsCreatedOnlyAfterYes) {
  TempDir dir;
  WriteFile(dir / "file", "not a folder");
  // Two levels deep with neither folder present, so a Yes has to create the parent "x" as well.
  const std::string missing = dir / "x/y";
  const std::string question = "The path \"" + missing + "\" doesn't exist.\r\nCreate it?";
  {
    DialogFixture fixture;
    CZiptoDlg dialog = fixture.Open(dir / "Docs.zip");
    RecordingHost host;
    host.answers = {dialogs::BoxAnswer::No};
    EXPECT_FALSE(dialog.OnStart({missing + "/out", 3, "", "", false}, host));
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0].text, question);
    EXPECT_EQ(host.boxes[0].icon, dialogs::BoxIcon::Question);
    EXPECT_TRUE(host.focus.empty());
    // Looks for the parent, so a half-made path would be noticed too.
    EXPECT_FALSE(std::filesystem::exists(dir / "x"));
    EXPECT_EQ(fixture.job->m_zipOptionsAccepted, 0);

    // The No was taken off the queue, so a new answer is needed. The same dialog is started again,
    // which shows that a refusal leaves it usable.
    host.answers = {dialogs::BoxAnswer::Yes};
    EXPECT_TRUE(dialog.OnStart({missing + "/out", 3, "", "", false}, host));
    EXPECT_TRUE(std::filesystem::is_directory(missing));
    EXPECT_EQ(fixture.job->m_zipPath, missing + "/out.zip");
  }
  {
    DialogFixture fixture;
    CZiptoDlg dialog = fixture.Open(dir / "Docs.zip");
    RecordingHost host;
    host.answers = {dialogs::BoxAnswer::Yes};
    // "file" is a regular file, so no folder can be made beneath it and creation fails even after
    // Yes.
    const std::string impossible = dir / "file/sub";
    EXPECT_FALSE(dialog.OnStart({impossible + "/out.zip", 3, "", "", false}, host));
    // The question comes first, then the error, which uses up no answer.
    ASSERT_EQ(host.boxes.size(), 2u);
    EXPECT_EQ(host.boxes[1].text, "Unable to create folder: " + impossible);
    EXPECT_EQ(host.boxes[1].icon, dialogs::BoxIcon::Error);
    // Here the name is selected whole, unlike after the empty-name check, which only moves the
    // focus.
    EXPECT_EQ(host.focus, (std::vector<std::pair<int, bool>>{{CZiptoDlg::kNameField, true}}));
    EXPECT_EQ(fixture.job->m_zipPath, "");
  }
}

TEST(ZiptoDlg, BrowseAndCancel) {
  for (const bool modern : {false, true}) {
    DialogFixture fixture;
    fixture.job->m_win7OrLater = modern;
    fixture.job->m_lastOutputDir = "/before";
    CZiptoDlg dialog = fixture.Open("/out/Docs.zip");
    RecordingHost host;
    // Nothing is chosen yet, so this is a cancelled browse and must leave the last output folder
    // alone.
    EXPECT_EQ(dialog.OnBrowse(host), std::nullopt);
    EXPECT_EQ(fixture.job->m_lastOutputDir, "/before");

    host.chosen = "/e/a/b.zip";
    EXPECT_EQ(dialog.OnBrowse(host), std::optional<std::string>("/e/a/b.zip"));
    EXPECT_EQ(fixture.job->m_lastOutputDir, "/e/a");
    // Both calls propose the name from the initial path; the first browse does not change what the
    // second offers.
    EXPECT_EQ(host.browsed, (std::vector<std::pair<bool, std::string>>{{modern, "Docs.zip"},
                                                                       {modern, "Docs.zip"}}));
    EXPECT_EQ(dialog.m_strInitialPath, "/out/Docs.zip");
    EXPECT_EQ(dialog.m_strFolder, "/out");

    // The browsed folder stays even when the dialog is then cancelled.
    fixture.job->m_zipOptionsAccepted = 1;
    dialog.OnCancel();
    EXPECT_EQ(fixture.job->m_zipOptionsAccepted, 0);
    EXPECT_EQ(fixture.job->m_lastOutputDir, "/e/a");
  }
}

TEST(ZiptoDlg, TheEncryptionChoiceIsShownAsRememberedAndWrittenOnStart) {
  const std::vector<std::string> texts{"ZipCrypto (compatible)", "AES-256 (strong)"};
  struct Case {
    job::ZipEncryption remembered;
    int chosenIndex;
    job::ZipEncryption written;
  };
  // All four combinations: the rows where the two differ prove that Start writes the choice made,
  // not the remembered one.
  const Case cases[] = {
      {job::ZipEncryption::zipCrypto, 0, job::ZipEncryption::zipCrypto},
      {job::ZipEncryption::zipCrypto, 1, job::ZipEncryption::aes256},
      {job::ZipEncryption::aes256, 0, job::ZipEncryption::zipCrypto},
      {job::ZipEncryption::aes256, 1, job::ZipEncryption::aes256},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE("remembered " + std::to_string(static_cast<int>(test.remembered)) + ", chosen " +
                 std::to_string(test.chosenIndex));
    DialogFixture fixture;
    fixture.job->m_encryptionMethod = test.remembered;
    CZiptoDlg dialog = fixture.Open("/tmp/Docs.zip");
    EXPECT_EQ(fixture.shown.encryptionTexts, texts);
    // The list index is the enum's numeric value, so the order of the texts and that of the enum
    // must change together.
    EXPECT_EQ(fixture.shown.selectedEncryption, static_cast<int>(test.remembered));
    RecordingHost host;
    CZiptoDlg::Fields fields{"Docs", 3, "pw", "pw", false};
    fields.encryptionIndex = test.chosenIndex;
    ASSERT_TRUE(dialog.OnStart(fields, host));
    EXPECT_EQ(fixture.job->m_encryptionMethod, test.written);
  }
}

TEST(ZiptoDlg, ANewDialogProposesTheCompatibleEncryption) {
  DialogFixture fixture;
  // Only the recorded state matters here, so the returned dialog is dropped. The job's encryption
  // method is left as constructed.
  fixture.Open("/tmp/Docs.zip");
  EXPECT_EQ(fixture.shown.selectedEncryption, 0);
}
