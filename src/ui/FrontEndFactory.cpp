#include "FrontEndFactory.h"

#include "PelorixDlg.h"

// TEMPORARY STUB: replaced by the front ends.
namespace {
class StubFrontEnd : public IFrontEnd {
 public:
  bool IsModern() const override { return false; }
  void AttachDialog(CPelorixDlg&) override {}
  void ShowProgressWindow(const std::optional<WindowPlacement>&) override {}
  void SetProgressRange(int, int) override {}
  void SetProgressPos(int) override {}
  std::optional<WindowPlacement> CurrentPlacement() const override { return std::nullopt; }
  void CloseProgressWindow() override {}
  BoxAnswer MessageBox(const std::string& text, BoxIcon) override {
    fprintf(stderr, "Pelorix: %s\n", text.c_str());
    return BoxAnswer::No;
  }
  void RunZipOptions(CPelorixDlg&) override {}
  void RunSavedPassword(CPelorixDlg& d) override { d.m_dialogCancelled = 1; }
  void RunPasswordPrompt(CPelorixDlg& d, const std::string&) override { d.m_dialogCancelled = 1; }
  std::string BrowseFolderModern() override { return "<CANCELLED>"; }
  std::string BrowseFolderClassic(const std::string&) override { return ""; }
  void OpenUrl(const std::string&) override {}
};
}  // namespace

FrontEndSetup MakeFrontEnd(int& argc, char** argv) {
  FrontEndSetup setup;
  setup.application = std::make_unique<QCoreApplication>(argc, argv);
  setup.ui = std::make_unique<StubFrontEnd>();
  return setup;
}

std::unique_ptr<ITaskbar> MakeLauncherEntryTaskbar() { return nullptr; }
