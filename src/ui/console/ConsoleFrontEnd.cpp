/*
 * Draws a job's progress as one line that is rewritten in place, and turns message boxes and
 * dialogs into text and prompts on the same terminal. The setters store range, position and info;
 * the last two redraw through DrawProgressLine, which stays silent until the window is shown.
 * m_lineOnScreen and m_drawnLine remember what the bar left on the screen, so other output first
 * wipes it with ClearProgressLine or ends it with a line break. Dialogs run in a temporary
 * ConsoleForms, which sends its own message boxes back here.
 */
#include "ConsoleFrontEnd.h"

#include <algorithm>

#include "ConsoleForms.h"
#include "ConsoleText.h"
#include "base/Translation.h"
#include "dialogs/PelorixDlg.h"

namespace ui {

// The parameter has been moved from by the time m_liveProgress is set, so the member is asked
// instead; this needs m_terminal to be declared before m_liveProgress.
ConsoleFrontEnd::ConsoleFrontEnd(std::unique_ptr<InterruptSignal> interrupt,
                                 std::unique_ptr<Terminal> terminal)
    : m_interrupt(std::move(interrupt)),
      m_terminal(std::move(terminal)),
      m_liveProgress(m_terminal->OutputIsTerminal()) {}

ConsoleFrontEnd::~ConsoleFrontEnd() = default;

// The connection keeps a reference to the dialog, so the dialog must live as long as the notifier
// can fire. Without a usable pipe nothing is connected.
void ConsoleFrontEnd::AttachDialog(CPelorixDlg& dlg) {
  if (!m_interrupt || m_interrupt->ReadFd() < 0) return;
  m_interruptNotifier = std::make_unique<QSocketNotifier>(m_interrupt->ReadFd(), QSocketNotifier::Read);
  QObject::connect(m_interruptNotifier.get(), &QSocketNotifier::activated, [this, &dlg] {
    // The notifier fires for as long as the pipe is readable; undrained, one Ctrl-C would call
    // OnCancel again and again.
    m_interrupt->Drain();
    dlg.OnCancel();
  });
}

void ConsoleFrontEnd::ShowProgressWindow(const std::optional<dialogs::WindowPlacement>&) {
  m_windowShown = true;
}

void ConsoleFrontEnd::SetProgressRange(int low, int high) {
  m_low = low;
  m_high = high;
}

void ConsoleFrontEnd::SetProgressPos(int pos) {
  m_pos = pos;
  DrawProgressLine();
}

void ConsoleFrontEnd::SetProgressInfo(const dialogs::ProgressInfo& info) {
  m_info = info;
  DrawProgressLine();
}

void ConsoleFrontEnd::DrawProgressLine() {
  if (!m_liveProgress || !m_windowShown || m_high <= m_low) return;
  if (!m_info.action.empty() && m_info.action != m_shownAction) {
    // A new job gets its line above the bar.
    ClearProgressLine();
    m_terminal->Write(PrintableText(m_info.action) + "\n");
    m_shownAction = m_info.action;
  }
  // The early return above keeps the divisor positive. With the range 0 to 200 and position 50
  // this gives 50 * 100 / 200 = 25.
  const int percent = (std::clamp(m_pos, m_low, m_high) - m_low) * 100 / (m_high - m_low);
  std::string detail = m_info.timeLeft;
  if (!m_info.entry.empty()) detail += (detail.empty() ? "" : "  ") + PrintableText(m_info.entry);
  const std::string line = ProgressLine(percent, detail);
  if (m_lineOnScreen && line == m_drawnLine) return;
  // A shorter line covers the end of the longer one it replaces.
  const std::size_t width = TextColumns(line);
  // After a line of 60 columns, a line of 50 is followed by 10 blanks.
  const std::size_t drawnWidth = m_lineOnScreen ? TextColumns(m_drawnLine) : 0;
  m_terminal->Write("\r" + line + std::string(drawnWidth > width ? drawnWidth - width : 0, ' '));
  m_lineOnScreen = true;
  m_drawnLine = line;
}

// m_drawnLine keeps its text, but with m_lineOnScreen false the next draw paints even an identical
// line again.
void ConsoleFrontEnd::ClearProgressLine() {
  if (!m_lineOnScreen) return;
  m_terminal->Write("\r" + std::string(TextColumns(m_drawnLine), ' ') + "\r");
  m_lineOnScreen = false;
}

void ConsoleFrontEnd::CloseProgressWindow() {
  // A finished bar stays on the screen as the last word of the job.
  if (m_lineOnScreen) m_terminal->Write("\n");
  m_lineOnScreen = false;
  m_windowShown = false;
}

dialogs::BoxAnswer ConsoleFrontEnd::MessageBox(const std::string& text, dialogs::BoxIcon icon) {
  ClearProgressLine();
  const std::string line = "Pelorix: " + ConsoleBoxText(text);
  if (icon != dialogs::BoxIcon::Question) {
    m_terminal->Write(line + "\n");
    return dialogs::BoxAnswer::Ok;
  }
  // The end of input and Ctrl-C count as No, so a question without an answer never agrees to
  // anything.
  const auto answer = m_terminal->Ask(line + base::Tr("Console", " (y/N) "));
  return answer && IsYes(*answer) ? dialogs::BoxAnswer::Yes : dialogs::BoxAnswer::No;
}

void ConsoleFrontEnd::RunZipOptions(CPelorixDlg& dlg) {
  ClearProgressLine();
  ConsoleForms(*m_terminal, *this).ZipOptions(dlg);
}

void ConsoleFrontEnd::RunSavedPassword(CPelorixDlg& dlg) {
  ClearProgressLine();
  ConsoleForms(*m_terminal, *this).SavedPassword(dlg);
}

void ConsoleFrontEnd::RunPasswordPrompt(CPelorixDlg& dlg, const std::string& message,
                                        const std::string& archive) {
  ClearProgressLine();
  ConsoleForms(*m_terminal, *this).PasswordPrompt(dlg, message, archive);
}

// The marker stands for no answer at all, which keeps it apart from an empty answer.
std::string ConsoleFrontEnd::BrowseFolderModern() {
  ClearProgressLine();
  return ConsoleForms(*m_terminal, *this).Folder("", "<CANCELLED>");
}

std::string ConsoleFrontEnd::BrowseFolderClassic(const std::string& lastDir) {
  ClearProgressLine();
  return ConsoleForms(*m_terminal, *this).Folder(lastDir, "");
}

void ConsoleFrontEnd::JobDone(const dialogs::JobDoneNotice& notice) {
  // Below the finished bar, which stays.
  if (m_lineOnScreen) m_terminal->Write("\n");
  m_lineOnScreen = false;
  std::string line = "Pelorix: " + PrintableText(notice.summary);
  if (!notice.body.empty()) line += ". " + notice.body;
  m_terminal->Write(line + "\n");
}

bool ConsoleFrontEnd::OpenUrl(const std::string&) {
  // A terminal has no browser to hand the address to.
  return false;
}

}  // namespace ui
