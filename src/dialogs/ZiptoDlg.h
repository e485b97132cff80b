// Logic of the zip options dialog (template 131): the archive's name and
// folder, the compression level, a password, how it encrypts and whether to
// save it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "DialogHost.h"

class CPelorixDlg;

// The Browse button's file-save picker, presented by the front end.
class IZiptoHost : public dialogs::IDialogHost {
 public:
  // modern: the native save dialog ("Zip files", "*.zip", title "Set Zip file
  // to create", default extension "zip"); otherwise the classic form.
  // Returns the chosen path, or "" when cancelled.
  virtual std::string BrowseSaveZip(bool modern, const std::string& initialName) = 0;
};

class CZiptoDlg {
 public:
  static constexpr int kNameField = 1013;
  static constexpr int kLevelCombo = 1012;
  static constexpr int kPasswordField = 1007;
  static constexpr int kRetypeField = 1008;
  static constexpr int kSavePasswordCheck = 1015;

  // What the initialisation puts into the controls.
  struct InitialState {
    std::vector<std::string> levelTexts;  // "Store" … "Best", in list order
    int selectedLevel = 3;
    std::string name;                     // GetNamePart of the proposed path
    std::vector<std::string> encryptionTexts;  // "ZipCrypto (compatible)", "AES-256 (strong)"
    int selectedEncryption = 0;           // the remembered choice
  };

  // The controls' contents when Start is pressed.
  struct Fields {
    std::string name;
    int levelIndex = 3;
    std::string password;
    std::string retype;
    bool savePassword = false;
    int encryptionIndex = 0;  // in the order of EncryptionTexts()
  };

  explicit CZiptoDlg(CPelorixDlg* mainDlg);

  InitialState OnInitDialog();
  // True when every check passed and the job state was written (end with OK);
  // false when a check failed (its box shown, focus moved, dialog stays).
  bool OnStart(const Fields& fields, dialogs::IDialogHost& host);
  void OnCancel();
  // The new text of the name field, or nothing when the picker was cancelled.
  std::optional<std::string> OnBrowse(IZiptoHost& host);

  static std::vector<std::string> LevelTexts();
  static std::vector<std::string> EncryptionTexts();

  CPelorixDlg* m_pMainDlg;
  std::string m_strInitialPath;
  std::string m_strFolder;
};
