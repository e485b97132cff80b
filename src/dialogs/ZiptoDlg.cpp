/*
 * Carries the choices for a new ZIP archive between the options dialog and the main dialog's job
 * state. OnInitDialog fills the fields from the job's settings and the proposed path, and must run
 * before OnStart, which needs the folder it remembers. OnStart validates the fields, creates a
 * missing folder if the user agrees, and only then writes to the job; returning false means the
 * start was refused.
 */
#include "ZiptoDlg.h"

#include <array>

#include "MPWDialog.h"
#include "PelorixDlg.h"
#include "base/HomeFolder.h"
#include "base/PathHelpers.h"
#include "base/Translation.h"

using dialogs::BoxAnswer;
using dialogs::BoxIcon;

namespace {

// The level each list entry writes, in list order.
constexpr std::array<int, 6> kLevels{0, 1, 3, 5, 7, 9};
constexpr int kNormalIndex = 3;

// A level that has no list entry, such as 4, selects Normal, so accepting the dialog then stores 5
// in its place.
int IndexForLevel(int level) {
  for (std::size_t i = 0; i < kLevels.size(); ++i) {
    if (kLevels[i] == level) return static_cast<int>(i);
  }
  return kNormalIndex;
}

int LevelForIndex(int index) {
  // An index outside the list, such as -1, also gives the Normal level, 5.
  if (index < 0 || index >= static_cast<int>(kLevels.size())) return kLevels[kNormalIndex];
  return kLevels[static_cast<std::size_t>(index)];
}

}  // namespace

using base::FormatText;
using base::Tr;

CZiptoDlg::CZiptoDlg(CPelorixDlg* mainDlg) : m_pMainDlg(mainDlg) {}

std::vector<std::string> CZiptoDlg::EncryptionTexts() {
  // In the order of ZipEncryption's values.
  return {Tr("ZiptoDlg", "ZipCrypto (compatible)"), Tr("ZiptoDlg", "AES-256 (strong)")};
}

std::vector<std::string> CZiptoDlg::LevelTexts() {
  return {Tr("ZiptoDlg", "Store"),  Tr("ZiptoDlg", "Fastest"), Tr("ZiptoDlg", "Fast"),
          Tr("ZiptoDlg", "Normal"), Tr("ZiptoDlg", "Good"),    Tr("ZiptoDlg", "Best")};
}

CZiptoDlg::InitialState CZiptoDlg::OnInitDialog() {
  InitialState state;
  state.levelTexts = LevelTexts();
  state.selectedLevel = IndexForLevel(m_pMainDlg->m_compressionLevel);
  state.name = GetNamePart(m_strInitialPath);
  state.encryptionTexts = EncryptionTexts();
  state.selectedEncryption = static_cast<int>(m_pMainDlg->m_encryptionMethod);
  m_strFolder = GetFolderPart(m_strInitialPath);
  return state;
}

bool CZiptoDlg::OnStart(const Fields& fields, dialogs::IDialogHost& host) {
  const std::string& password = fields.password;
  const std::string& retype = fields.retype;
  // The first two checks catch a single empty field, so the third sees a real mismatch. Two empty
  // fields pass all three and mean that no password was entered here.
  if (!password.empty() && retype.empty()) {
    host.MessageBox(Tr("ZiptoDlg", "You must retype password for verification"), BoxIcon::Warning);
    host.FocusField(kRetypeField, true);
    return false;
  }
  if (password.empty() && !retype.empty()) {
    host.MessageBox(Tr("ZiptoDlg", "You must fill in both password fields"), BoxIcon::Warning);
    host.FocusField(kPasswordField, true);
    return false;
  }
  if (!password.empty() && password != retype) {
    host.MessageBox(Tr("ZiptoDlg", "Passwords do not match"), BoxIcon::Warning);
    host.FocusField(kPasswordField, true);
    return false;
  }
  const int level = LevelForIndex(fields.levelIndex);

  // "~" is the home folder; a name that ends in "/" names a folder, not an
  // archive.
  std::string name = base::ExpandHome(fields.name);
  if (name.empty() || name.back() == '/') {
    host.MessageBox(Tr("ZiptoDlg", "You must choose a name for the archive"), BoxIcon::Warning);
    host.FocusField(kNameField, false);
    return false;
  }
  // A bare name, or a path that is not absolute, goes below the folder of the
  // proposed path: the process's own folder is none the user can see.
  if (name.front() != '/') name = m_strFolder + SeparatorFor(m_strFolder) + name;

  // The folder is settled before the job is touched: answering No or failing to create it returns
  // with the job's fields unchanged.
  const std::string folder = GetFolderPart(name);
  if (!IsFolder(folder)) {
    const std::string question = FormatText(Tr("ZiptoDlg", "The path \"%1\" doesn't exist.\r\nCreate it?"), {folder});
    if (host.MessageBox(question, BoxIcon::Question) != BoxAnswer::Yes) return false;
    if (!CreateFolderPath(folder)) {
      host.MessageBox(FormatText(Tr("ZiptoDlg", "Unable to create folder: %1"), {folder}), BoxIcon::Error);
      host.FocusField(kNameField, true);
      return false;
    }
  }
  // Any other extension is kept and extended: "Docs.tar" becomes "Docs.tar.zip".
  if (GetExtension(name) != "zip") name += ".zip";

  CPelorixDlg& job = *m_pMainDlg;
  job.m_zipPath = name;
  job.m_compressionLevel = level;
  job.m_encryptionMethod = job::ZipEncryptionFromSetting(fields.encryptionIndex);
  // With no password entered, the job's password fields keep the values they had.
  if (!password.empty()) {
    job.m_passwordGiven = 1;
    job.m_password = password;
  }
  if (fields.savePassword && !password.empty()) StoreSavedPassword(job, password);
  job.m_zipOptionsAccepted = 1;
  return true;
}

void CZiptoDlg::OnCancel() { m_pMainDlg->m_zipOptionsAccepted = 0; }

std::optional<std::string> CZiptoDlg::OnBrowse(IZiptoHost& host) {
  const bool modern = m_pMainDlg->m_win7OrLater;
  const std::string chosen = host.BrowseSaveZip(modern, GetNamePart(m_strInitialPath));
  if (chosen.empty()) return std::nullopt;
  // Remembered as soon as a file is chosen, and OnCancel doesn't undo it. m_strFolder stays as it
  // was, so a relative name typed afterwards still goes below the proposed folder.
  m_pMainDlg->m_lastOutputDir = GetFolderPart(chosen);
  return chosen;
}
