// pelorix: zips the selected items or unpacks/tests one ZIP or RAR archive.
#include "jobs/extract/ZipExtractThread.h"
#include "jobs/rar/RarJob.h"
#include "ui/FrontEndFactory.h"
#include "ui/PelorixApp.h"
#include "dialogs/UpdateCheck.h"
#include "jobs/zip/ZipCreateThread.h"
#include "format/zip/ZipSignature.h"

int main(int argc, char** argv) {
  JobServices services;
  services.zipCreate = ZipCreateThread;
  services.zipExtract = ZipExtractThread;
  services.rarJob = RarJobThread;
  services.isRarArchive = ProbeRarArchive;
  services.isZipArchive = zipformat::LooksLikeZip;
  services.hasRarSignature = HasRarSignature;
  services.checkForUpdate = [](CPelorixDlg& dialog) {
    return dialogs::CheckForUpdateOn(dialog, dialogs::RunUpdateCheck);
  };
  services.makeTaskbar = ui::MakeLauncherEntryTaskbar;
  CPelorixApp application;
  return application.Run(argc, argv, std::move(services));
}
