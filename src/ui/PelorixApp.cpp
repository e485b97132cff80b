#include "PelorixApp.h"

#include <QSocketNotifier>

#include <cstdlib>
#include <memory>

#include "FrontEndFactory.h"
#include "Translations.h"
#include "ui/console/InterruptSignal.h"
#include "base/SecretMemory.h"

namespace {
// How long the process waits for a worker's clean-up after the window closed.
constexpr int kWorkerCleanupWaitMs = 5000;
}  // namespace

void CCustomCommandLineInfo::ParseParam(const std::string& param) {
  m_args.push_back(param);
}

void CCustomCommandLineInfo::ParseCommandLine(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    std::string text = argv[i];
    if (!text.empty() && text.front() == '-') text.erase(0, 1);
    ParseParam(text);
  }
}

int CPelorixApp::Run(int argc, char** argv, JobServices services) {
  // The run holds passwords (the saved one is read at every start).
  base::MakeProcessNotDumpable();
  ui::FrontEndSetup frontEnd = ui::MakeFrontEnd(argc, argv);
  QCoreApplication::setOrganizationName("Pelorix");
  QCoreApplication::setApplicationName("Pelorix");
  ui::LoadTranslations(QCoreApplication::applicationDirPath().toStdString());
  ui::ApplyTranslations();

  CCustomCommandLineInfo commandLine;
  commandLine.ParseCommandLine(argc, argv);

  CPelorixDlg dialog(*frontEnd.ui, std::move(services));
  dialog.m_args = commandLine.m_args;
  std::unique_ptr<QSocketNotifier> stopNotifier;
  if (frontEnd.stopSignals && frontEnd.stopSignals->ReadFd() >= 0) {
    stopNotifier = std::make_unique<QSocketNotifier>(frontEnd.stopSignals->ReadFd(), QSocketNotifier::Read);
    // A stop signal ends the run at once, also while a dialog waits for the
    // user: one left open would keep the run alive, its answer unheard.
    QObject::connect(stopNotifier.get(), &QSocketNotifier::activated, [&frontEnd, &dialog] {
      frontEnd.stopSignals->Drain();
      dialog.OnCancel();
      frontEnd.ui->CloseDialogs();
    });
  }
  const int status = dialog.DoModal();

  // A worker that is still cleaning up (a cancelled job removing its partial
  // output) gets a few seconds; past that the process ends without tearing
  // down the job state under it.
  if (!dialog.WaitForWorkers(kWorkerCleanupWaitMs)) std::_Exit(status);
  return status;
}
