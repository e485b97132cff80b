#include "ZiptoDlg.h"

// TEMPORARY STUB: replaced by the zip options logic.
CZiptoDlg::CZiptoDlg(CPelorixDlg* mainDlg) : m_pMainDlg(mainDlg) {}
CZiptoDlg::InitialState CZiptoDlg::OnInitDialog() { return {}; }
bool CZiptoDlg::OnStart(const Fields&, IDialogHost&) { return false; }
void CZiptoDlg::OnCancel() {}
std::optional<std::string> CZiptoDlg::OnBrowse(IZiptoHost&) { return std::nullopt; }
const std::vector<std::string>& CZiptoDlg::LevelTexts() {
  static const std::vector<std::string> texts{"Store", "Fastest", "Fast", "Normal", "Good", "Best"};
  return texts;
}
