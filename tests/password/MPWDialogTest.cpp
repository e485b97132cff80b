// The saved-password dialog's logic: its four checks in order, and what an
// accepted password writes.
#include <gtest/gtest.h>

#include "settings/BriskRegistry.h"
#include "secrets/Crypto.h"
#include "dialogs/MPWDialog.h"
#include "TestHarness.h"

using testing_support::IsolatedSettings;
using testing_support::SavedPasswordInSettings;

namespace {

class RecordingHost : public dialogs::IDialogHost {
 public:
  dialogs::BoxAnswer MessageBox(const std::string& text, dialogs::BoxIcon icon) override {
    boxes.emplace_back(text, icon);
    return dialogs::BoxAnswer::Ok;
  }
  void FocusField(int controlId, bool selectAll) override { focus.emplace_back(controlId, selectAll); }
  std::vector<std::pair<std::string, dialogs::BoxIcon>> boxes;
  std::vector<std::pair<int, bool>> focus;
};

struct Job {
  Job() {
    testing_support::EnsureApplication();
    dialog = std::make_unique<CPelorixDlg>(ui, JobServices{});
  }
  ScriptedFrontEnd ui;
  std::unique_ptr<CPelorixDlg> dialog;
};

}  // namespace

TEST(MPWDialog, ChecksInOrderWriteNothing) {
  struct CheckCase {
    std::string password, retype, text;
    int focusId;
  };
  const CheckCase cases[] = {
      {"", "", "You must choose a password", CMPWDialog::kPasswordField},
      {"pw", "", "You must retype password for verification", CMPWDialog::kRetypeField},
      {"", "pw", "You must fill in both password fields", CMPWDialog::kPasswordField},
      {"pw", "Pw", "Passwords do not match", CMPWDialog::kPasswordField},
  };
  for (const auto& check : cases) {
    SCOPED_TRACE(check.text);
    IsolatedSettings settings;
    Job job;
    CMPWDialog dialog(job.dialog.get());
    RecordingHost host;
    EXPECT_FALSE(dialog.OnOK(check.password, check.retype, host));
    EXPECT_EQ(host.boxes, (std::vector<std::pair<std::string, dialogs::BoxIcon>>{{check.text, dialogs::BoxIcon::Warning}}));
    // The focus moves without selecting the text.
    EXPECT_EQ(host.focus, (std::vector<std::pair<int, bool>>{{check.focusId, false}}));
    EXPECT_EQ(job.dialog->m_savedPassword, "");
    EXPECT_EQ(job.dialog->m_password, "");
    EXPECT_EQ(job.dialog->m_dialogCancelled, 0);
    EXPECT_EQ(SavedPasswordInSettings(), "<none>");
  }
}

TEST(MPWDialog, AcceptSavesAndReplacesThePassword) {
  IsolatedSettings settings;
  for (const std::string password : {"first one", "zweites Paßwort"}) {
    Job job;
    CMPWDialog dialog(job.dialog.get());
    RecordingHost host;
    EXPECT_TRUE(dialog.OnOK(password, password, host));
    EXPECT_TRUE(host.boxes.empty());
    EXPECT_EQ(job.dialog->m_savedPassword, password);
    EXPECT_EQ(job.dialog->m_password, password);
    EXPECT_EQ(SavedPasswordInSettings(), password);
  }
}

TEST(MPWDialog, CancelMarksTheDialogCancelled) {
  IsolatedSettings settings;
  Job job;
  CMPWDialog dialog(job.dialog.get());
  dialog.OnCancel();
  EXPECT_EQ(job.dialog->m_dialogCancelled, 1);
  EXPECT_EQ(SavedPasswordInSettings(), "<none>");
}
