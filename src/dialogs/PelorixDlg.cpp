#include "PelorixDlg.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QThread>
#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <thread>

#include "ProgressText.h"
#include "base/HandOver.h"
#include "base/ListFile.h"
#include "base/PathHelpers.h"
#include "base/SecretMemory.h"
#include "base/SelectionSize.h"
#include "base/Translation.h"
#include "secrets/SavedPasswordStore.h"
#include "settings/SettingsRecord.h"

using base::FormatText;
using dialogs::BoxIcon;
using base::Tr;

namespace {

const QEvent::Type kJobEventType = static_cast<QEvent::Type>(QEvent::registerEventType());

class JobEvent : public QEvent {
 public:
  JobEvent(JobMessage message, std::intptr_t wParam, std::intptr_t lParam)
      : QEvent(kJobEventType), message(message), wParam(wParam), lParam(lParam) {}
  JobMessage message;
  std::intptr_t wParam;
  std::intptr_t lParam;
};

// Passwords up to this length stay in buffers kept out of core dumps.
constexpr std::size_t kSecretCapacity = 4096;

// ".001", ".002" ...: the pieces of an archive cut into pieces.
bool IsPieceNumber(const std::string& extension) {
  return extension.size() >= 3 &&
         std::all_of(extension.begin(), extension.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

// ".r00" to ".r99" for RAR, ".z01" to ".z99" for a split ZIP archive.
bool IsNumberedPart(const std::string& extension, char letter) {
  return extension.size() == 3 && extension[0] == letter && std::isdigit(static_cast<unsigned char>(extension[1])) &&
         std::isdigit(static_cast<unsigned char>(extension[2]));
}

// A name that says RAR: ".rar" (volumes ".partN.rar" included), a comic
// book's ".cbr", an old-style later volume ".r00" to ".r99".
bool NameSaysRar(const std::string& path) {
  const std::string extension = GetExtension(path);
  return extension == "rar" || extension == "cbr" || IsNumberedPart(extension, 'r');
}

// A name that says ZIP: ".zip", a part ".z01" to ".z99" of a split one, or
// a piece ".001", ".002" ... of a ".zip" cut into pieces.
bool NameSaysZip(const std::string& path) {
  const std::string extension = GetExtension(path);
  if (extension == "zip" || IsNumberedPart(extension, 'z')) return true;
  return IsPieceNumber(extension) && GetExtension(RemoveExtension(path)) == "zip";
}

// The first piece of the archive that `path`, a piece of a cut archive, is
// a piece of.
std::string FirstPiece(const std::string& path) {
  const std::string extension = GetExtension(path);
  return RemoveExtension(path) + "." + std::string(extension.size() - 1, '0') + "1";
}

bool IsExtractionVerb(const std::string& verb) {
  return verb == "?Decompress?" || verb == "?UnpackHere?" || verb == "?UnpackToFolder?" || verb == "?Test?" ||
         verb == "?UnpackTo?";
}

bool IsZipVerb(const std::string& verb) {
  return verb == "?ZipWithMPW?" || verb == "?Compress?" || verb == "?Zip?" || verb == "?ZipTo?";
}

// The items of a list file's line: the pieces between "*", empty ones skipped.
std::vector<std::string> ListedItems(const std::string& line) {
  std::vector<std::string> items;
  std::size_t start = 0;
  while (start <= line.size()) {
    const std::size_t star = line.find('*', start);
    const std::size_t end = star == std::string::npos ? line.size() : star;
    if (end > start) items.push_back(line.substr(start, end - start));
    if (star == std::string::npos) break;
    start = star + 1;
  }
  return items;
}

}  // namespace

CPelorixDlg::CPelorixDlg(dialogs::IFrontEnd& ui, JobServices services)
    : m_ui(ui), m_services(std::move(services)) {
  m_timer1.setInterval(50);
  connect(&m_timer1, &QTimer::timeout, this, &CPelorixDlg::OnTimer);
  base::ReserveSecretText(m_password, kSecretCapacity);
  base::ReserveSecretText(m_savedPassword, kSecretCapacity);
}

CPelorixDlg::~CPelorixDlg() {
  base::WipeText(m_password);
  base::WipeText(m_savedPassword);
}

int CPelorixDlg::DoModal() {
  m_ui.AttachDialog(*this);
  // Messages posted during the initialisation wait for the dialog's loop,
  // even when a message box runs a loop of its own meanwhile.
  m_handling = true;
  OnInitDialog();
  m_handling = false;
  if (!m_ended) {
    QEventLoop loop;
    m_loop = &loop;
    loop.exec();
    m_loop = nullptr;
  }
  return m_exitStatus;
}

void CPelorixDlg::PostMessage(JobMessage message, std::intptr_t wParam, std::intptr_t lParam) {
  auto* event = new JobEvent(message, wParam, lParam);
  // What the worker did before posting is the dialog's to read once the event comes.
  base::HandOver(event);
  QCoreApplication::postEvent(this, event);
}

void CPelorixDlg::customEvent(QEvent* event) {
  base::TakeOver(event);
  if (event->type() != kJobEventType) return;
  const auto* job = static_cast<JobEvent*>(event);
  m_pending.push_back({job->message, job->wParam, job->lParam});
  if (m_handling) return;
  m_handling = true;
  while (!m_pending.empty() && !m_ended) {
    const Posted next = m_pending.front();
    m_pending.pop_front();
    Handle(next);
  }
  m_handling = false;
}

// ---- Initialisation -------------------------------------------------------

bool CPelorixDlg::OnInitDialog() {
  if (!InterpretArgumentsFirstHalf()) return true;
  m_win7OrLater = m_ui.IsModern() ? 1 : 0;
  LoadSettings();
  if (WillDoAJob() && CheckForUpdate()) {
    PostMessage(UWM_JOB_END, 0);
    return true;
  }
  if (m_ended) return true;  // stopped while the update question was open
  if (!InterpretArgumentsSecondHalf()) return true;
  DispatchVerb();
  return true;
}

bool CPelorixDlg::WillDoAJob() const {
  // The arguments as the second half will take them, without reading the
  // list file for good (it stays in place when the run goes to the update).
  const std::string& verb = m_args[0];
  if (!IsZipVerb(verb) && !IsExtractionVerb(verb)) return false;
  if (m_startedOnOneFile) return true;
  std::string line;
  if (!base::ReadListFileLine(m_args[1], line)) return false;
  return IsZipVerb(verb) || !ListedItems(line).empty();
}

void CPelorixDlg::EndQuietly() { PostMessage(UWM_JOB_END, JOB_END_QUIET); }

bool CPelorixDlg::InterpretArgumentsFirstHalf() {
  if (m_args.empty()) {
    EndQuietly();
    return false;
  }
  if (m_args.size() == 1) {
    const std::string file = m_args[0];
    if (IsFolder(file)) {
      EndQuietly();
      return false;
    }
    const bool zipBytes = m_services.isZipArchive && m_services.isZipArchive(file);
    if (GetExtension(file) != "zip" && !zipBytes) {
      const bool isRar = m_services.isRarArchive && m_services.isRarArchive(*this, file);
      if (!isRar) {
        if (NameSaysRar(file)) {
          RefuseLoneArchive(file);
        } else {
          EndQuietly();
        }
        return false;
      }
    }
    m_args = {"?UnpackHere?", file};
    m_startedOnOneFile = true;
  }
  if (m_args.size() < 2) {
    EndQuietly();
    return false;
  }
  return true;
}

void CPelorixDlg::RefuseLoneArchive(const std::string& file) {
  // The probe's own words come first (it may not have been able to open the
  // file at all).
  std::string text = JoinedErrors();
  if (text.empty())
    text = FormatText(Tr("PelorixDlg", "%1: The archive is either in unknown format or damaged"), {file});
  m_ui.MessageBox(text, BoxIcon::Error);
  // The settings are not loaded yet, so nothing is saved.
  EndDialog(kReportedErrors);
}

bool CPelorixDlg::InterpretArgumentsSecondHalf() {
  m_verb = m_args[0];
  m_paths.push_back(m_args[1]);
  if (m_args.size() > 2) m_zipPath = m_args[2];

  if (!m_startedOnOneFile) {
    m_listFile = m_paths.front();
    std::string line;
    // Anything that is not a list file (a folder, an archive named there by
    // mistake, a large or binary file) is refused and left where it is.
    if (!base::ReadListFileLine(m_listFile, line)) {
      m_ui.MessageBox(FormatText(Tr("PelorixDlg", "Unable to open needed temporary file: %1\r\n"), {m_listFile}),
                      BoxIcon::Error);
      EndQuietly();
      return false;
    }
    m_paths = ListedItems(line);
    ::unlink(m_listFile.c_str());
  }

  m_sourceFolder.clear();
  if (!m_paths.empty()) {
    std::string first = m_paths.front();
    if (!first.empty() && first.back() == '/') first.pop_back();
    m_sourceFolder = GetFolderPart(first);
  }
  return true;
}

void CPelorixDlg::DispatchVerb() {
  const std::string& verb = m_verb;
  if (verb == "?ZipWithMPW?") {
    PostMessage(UWM_USE_SAVED_PASSWORD);
    m_passwordGiven = 1;
  } else if (verb == "?Compress?" || verb == "?Zip?") {
    PostMessage(UWM_COUNT_SIZES);
  } else if (verb == "?Decompress?" || verb == "?UnpackHere?" || verb == "?UnpackToFolder?" ||
             verb == "?Test?") {
    if (m_paths.empty()) {
      EndQuietly();
      return;
    }
    const std::string& archive = m_paths.front();
    if (verb == "?Test?") {
      m_testOnly = 1;
    } else if (verb == "?UnpackHere?") {
      m_destination = GetFolderPart(archive);
    } else if (verb == "?UnpackToFolder?") {
      m_destination = GetArchiveFolderName(archive);
      m_destinationCreated = IsFolder(m_destination) ? 0 : 1;
      if (!CreateFolderPath(m_destination)) {
        m_ui.MessageBox(FormatText(Tr("PelorixDlg", "Unable to create folder: %1"), {m_destination}), BoxIcon::Error);
        EndQuietly();
        return;
      }
    }
    PostStartExtraction();
  } else if (verb == "?UnpackTo?") {
    PostMessage(UWM_ASK_DESTINATION);
  } else if (verb == "?ZipTo?") {
    PostMessage(UWM_ZIP_OPTIONS);
  } else {
    EndQuietly();
  }
}

void CPelorixDlg::ShowProgressForJob() {
  if (m_windowShown) return;
  m_windowShown = true;
  m_ui.ShowProgressWindow(LoadWindowPlacement());
  // Stands in for the shell's notice that the window's task entry exists.
  if (m_win7OrLater) PostMessage(UWM_TASKBAR_BUTTON_CREATED);
}

void CPelorixDlg::PostStartExtraction() {
  if (m_paths.empty()) {
    EndQuietly();
    return;
  }
  PostMessage(GoesToZipJob(m_paths.front()) ? UWM_START_ZIP_EXTRACT : UWM_START_RAR);
}

bool CPelorixDlg::GoesToZipJob(const std::string& archive) const {
  if (m_services.isZipArchive && m_services.isZipArchive(archive)) return true;
  if (m_services.hasRarSignature && m_services.hasRarSignature(archive)) return false;
  // A later piece of a cut archive says what the first one says.
  if (IsPieceNumber(GetExtension(archive)) && m_services.isZipArchive && m_services.isZipArchive(FirstPiece(archive))) {
    return true;
  }
  return NameSaysZip(archive);
}

// ---- Job messages -------------------------------------------------------

void CPelorixDlg::Handle(const Posted& posted) {
  switch (posted.message) {
    case UWM_START_ZIP: StartWorker(m_services.zipCreate, true); break;
    case UWM_START_ZIP_EXTRACT:
    case UWM_START_RAR:
      StartWorker(posted.message == UWM_START_RAR ? m_services.rarJob : m_services.zipExtract, false);
      break;
    case UWM_COUNT_SIZES: OnCountSizes(); break;
    case UWM_JOB_END: OnJobEnd(posted.wParam); break;
    case UWM_ASK_DESTINATION: OnAskDestination(); break;
    case UWM_ZIP_OPTIONS: OnZipOptions(); break;
    case UWM_ASK_PASSWORD: OnAskPassword(); break;
    case UWM_USE_SAVED_PASSWORD: OnUseSavedPassword(); break;
    case UWM_WRONG_PASSWORD: PostMessage(UWM_ASK_PASSWORD); break;
    case UWM_TASKBAR_BUTTON_CREATED: OnTaskbarButtonCreated(); break;
  }
}

void CPelorixDlg::SetJobTexts(bool zipping) {
  const std::string archive = zipping ? m_zipPath : (m_paths.empty() ? "" : m_paths.front());
  m_jobZips = zipping;
  m_jobAction = dialogs::JobActionText(zipping, m_testOnly != 0, archive);
  m_jobPath = dialogs::JobPathText(zipping, m_testOnly != 0, archive, m_destination);
}

void CPelorixDlg::StartWorker(const JobServices::Worker& worker, bool zipping) {
  SetJobTexts(zipping);
  m_jobStart = Now();
  m_jobStarted = true;
  m_filesWritten = 0;
  m_currentEntry.Clear();
  ShowProgressForJob();
  m_timer1.start(50);
  if (!worker) {
    PostMessage(UWM_JOB_END, 0);
    return;
  }
  {
    std::lock_guard lock(m_workersMutex);
    ++m_runningWorkers;
  }
  std::thread([this, worker] {
    worker(*this);
    std::lock_guard lock(m_workersMutex);
    --m_runningWorkers;
    m_workersDone.notify_all();
  }).detach();
}

bool CPelorixDlg::WaitForWorkers(int timeoutMs) {
  std::unique_lock lock(m_workersMutex);
  return m_workersDone.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                                [this] { return m_runningWorkers == 0; });
}

void CPelorixDlg::OnCountSizes() {
  SetJobTexts(true);
  ShowProgressForJob();
  m_ui.SetProgressInfo({m_jobAction, "", std::nullopt, "", m_jobPath});
  for (std::size_t i = 0; i < m_paths.size(); ++i) {
    if (m_cancelRequested) return;
    CountSize(m_paths[i]);
  }
  if (!m_cancelRequested) PostMessage(UWM_START_ZIP);
}

void CPelorixDlg::OnZipOptions() {
  m_ui.RunZipOptions(*this);
  if (m_zipOptionsAccepted) {
    m_timer1.start(50);
    PostMessage(UWM_COUNT_SIZES);
  } else {
    m_timer1.stop();
    EndDialog(kOtherEnd);
  }
}

void CPelorixDlg::OnUseSavedPassword() {
  if (!m_savedPassword.empty()) {
    m_password = m_savedPassword;
  } else {
    m_dialogCancelled = 0;
    m_ui.RunSavedPassword(*this);
    if (m_dialogCancelled) {
      EndQuietly();
      return;
    }
  }
  PostMessage(UWM_COUNT_SIZES);
}

void CPelorixDlg::OnAskPassword() {
  // The job asks again only when the password it was given was rejected,
  // and that one is of no more use.
  if (m_passwordGiven) base::WipeText(m_password);
  m_dialogCancelled = 0;
  m_ui.RunPasswordPrompt(*this,
                         m_passwordGiven ? Tr("PelorixDlg", "Password was incorrect\r\nPlease try again")
                                         : Tr("PelorixDlg", "Enter password for protected files"),
                         m_paths.empty() ? "" : m_paths.front());
  if (m_dialogCancelled) {
    EndQuietly();
    return;
  }
  PostStartExtraction();
}

std::string CPelorixDlg::BrowseFolderModern() { return m_ui.BrowseFolderModern(); }

std::string CPelorixDlg::BrowseFolderClassic() {
  m_lastOutputDir = m_ui.BrowseFolderClassic(m_lastOutputDir);
  return m_lastOutputDir;
}

void CPelorixDlg::OnAskDestination() {
  const std::string folder = m_win7OrLater ? BrowseFolderModern() : BrowseFolderClassic();
  if (folder == "<CANCELLED>") {
    EndQuietly();
    return;
  }
  if (folder.empty()) {
    m_ui.MessageBox(Tr("PelorixDlg", "No folder selected"), BoxIcon::Error);
    m_timer1.stop();
    EndDialog(kOtherEnd);
    return;
  }
  m_destination = folder;
  PostStartExtraction();
}

void CPelorixDlg::OnTaskbarButtonCreated() {
  if (!m_win7OrLater) return;
  m_taskbar.reset();
  if (m_services.makeTaskbar) m_taskbar = m_services.makeTaskbar();
}

void CPelorixDlg::OnTimer() {
  const std::int64_t total = m_totalBytes.load(std::memory_order_relaxed);
  const std::int64_t done = m_doneBytes.load(std::memory_order_relaxed);
  const auto elapsed =
      std::chrono::duration_cast<std::chrono::milliseconds>(Now() - m_jobStart);
  dialogs::ProgressInfo info{m_jobAction, dialogs::ShownEntryName(m_currentEntry.Name(), m_sourceFolder),
                             std::nullopt, "", m_jobPath};
  info.speed = dialogs::SpeedText(elapsed, done);
  if (total > 0) {
    const int percent = static_cast<int>(static_cast<double>(done) / static_cast<double>(total) * 100.0);
    m_ui.SetProgressPos(percent);
    if (m_taskbar) m_taskbar->SetProgressValue(percent, 100);
    info.percent = std::clamp(percent, 0, 100);
    info.timeLeft = dialogs::TimeLeftText(elapsed, done, total);
    info.amount = dialogs::AmountText(done, total);
  }
  m_ui.SetProgressInfo(info);
  if (m_cancelRequested) m_timer1.stop();
}

void CPelorixDlg::OnJobEnd(std::intptr_t wParam) {
  if (wParam == JOB_END_QUIET) {
    EndDialog(kOtherEnd);
    return;
  }
  ReportEnd();
}

std::string CPelorixDlg::JoinedErrors() const {
  std::string joined;
  for (std::size_t i = 0; i < m_errors.size(); ++i) {
    if (i > 0) joined += "\r\n";
    joined += m_errors[i];
  }
  return joined;
}

void CPelorixDlg::ReportEnd() {
  m_timer1.stop();
  const std::string joined = JoinedErrors();
  std::string notices;
  for (const std::string& notice : m_notices) notices += (notices.empty() ? "" : "\r\n") + notice;
  if (!joined.empty()) {
    m_ui.MessageBox(notices.empty() ? joined : joined + "\r\n" + notices, BoxIcon::Error);
  } else {
    m_ui.SetProgressRange(0, 101);
    m_ui.SetProgressPos(101);
    m_ui.SetProgressRange(0, 100);
    m_ui.SetProgressPos(100);
    if (m_taskbar) m_taskbar->SetProgressValue(100, 100);
    if (m_testOnly) m_ui.MessageBox(Tr("PelorixDlg", "Test operation completed without errors"), BoxIcon::Information);
    if (!notices.empty()) m_ui.MessageBox(notices, BoxIcon::Information);
    if (!m_testOnly) TellJobDone();
  }
  // Stopped while a box was open: ended as by a cancel, with nothing saved.
  if (m_ended) return;
  SaveSettings();
  EndDialog(joined.empty() ? kReportedOk : kReportedErrors);
}

std::chrono::steady_clock::time_point CPelorixDlg::Now() const {
  return m_services.clock ? m_services.clock() : std::chrono::steady_clock::now();
}

void CPelorixDlg::TellJobDone() {
  if (!m_jobStarted) return;  // the run went to the update instead
  const auto ran = std::chrono::duration_cast<std::chrono::milliseconds>(Now() - m_jobStart);
  if (!dialogs::JobDeservesNotice(ran, m_ui.JobWindowInFront())) return;
  if (m_jobZips) {
    std::error_code failed;
    const std::uintmax_t bytes = std::filesystem::file_size(m_zipPath, failed);
    m_ui.JobDone(dialogs::ArchiveNotice(m_zipPath, failed ? 0 : bytes, m_trashedFiles));
  } else {
    m_ui.JobDone(dialogs::ExtractionNotice(m_filesWritten, m_destination, m_trashedFiles));
  }
}

void CPelorixDlg::OnCancel() {
  if (m_ended) return;
  m_cancelRequested = 1;
  QThread::msleep(100);
  m_timer1.stop();
  EndDialog(kOtherEnd);
}

void CPelorixDlg::EndDialog(int exitStatus) {
  if (m_ended) return;
  m_ended = true;
  m_exitStatus = exitStatus;
  if (const auto placement = m_ui.CurrentPlacement()) {
    SaveWindowPlacement(*placement);
  }
  m_ui.CloseProgressWindow();
  if (m_loop) m_loop->exit(0);
}

// ---- Size count ---------------------------------------------------------

namespace {

// Keeps the window answering during a long count, without a poll for every
// file of a large tree: after every 32 files, or 10 ms on a slow file system.
void ProcessEventsNowAndThen() {
  static unsigned files = 0;
  static std::chrono::steady_clock::time_point last;
  const auto now = std::chrono::steady_clock::now();
  if (++files % 32 != 0 && now - last < std::chrono::milliseconds(10)) return;
  last = now;
  QCoreApplication::processEvents();
}

}  // namespace

void CPelorixDlg::CountSize(const std::string& item) {
  base::AddSelectionSize(item, m_totalBytes, [this] {
    if (m_cancelRequested) return false;
    ProcessEventsNowAndThen();
    return m_cancelRequested == 0;
  });
}

// ---- Settings -----------------------------------------------------------

void CPelorixDlg::LoadSettings() {
  const SettingsRecord record = LoadSettingsRecord();
  m_lastUpdateCheck = record.lastUpdateCheck;
  m_compressionLevel = record.compressionLevel;
  m_encryptionMethod = job::ZipEncryptionFromSetting(record.encryptionMethod);
  m_nameCodePage = record.nameCodePage;
  m_lastOutputDir = record.lastOutputDir;

  m_crypto.SetPassPhrase(secrets::CipherPassPhrase());
  m_savedPassword = secrets::LoadSavedPassword(m_crypto, m_keyring);
}

void CPelorixDlg::SaveSettings() {
  SettingsRecord record;
  record.lastUpdateCheck = m_lastUpdateCheck;
  record.compressionLevel = m_compressionLevel;
  record.encryptionMethod = static_cast<std::int32_t>(m_encryptionMethod);
  record.lastOutputDir = m_lastOutputDir;
  SaveSettingsRecord(record);
}

bool CPelorixDlg::CheckForUpdate() {
  return m_services.checkForUpdate && m_services.checkForUpdate(*this);
}

bool dialogs::CheckForUpdateOn(CPelorixDlg& dialog,
                               const std::function<bool(UpdateCheckState&, dialogs::IFrontEnd&)>& check) {
  UpdateCheckState state{dialog.m_lastUpdateCheck, dialog.m_version};
  const bool leaves = check(state, dialog.Ui());
  dialog.m_lastUpdateCheck = state.lastCheck;
  return leaves;
}
