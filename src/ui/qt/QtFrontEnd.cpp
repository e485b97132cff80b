#include "QtFrontEnd.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QGuiApplication>
#include <QProgressBar>
#include <QScreen>
#include <QUrl>

#include <algorithm>

#include "MessageBoxes.h"
#include "ui/notification/NotifierLaunch.h"
#include "dialogs/PelorixDlg.h"
#include "PasswordPromptDialog.h"
#include "ProgressWindow.h"
#include "SavedPasswordDialog.h"
#include "dialogs/WebAddress.h"
#include "WindowPlacementRecord.h"
#include "ZipOptionsDialog.h"

namespace ui {

namespace {

QString FolderTitle() { return QCoreApplication::translate("QtFrontEnd", "Select a destination folder"); }

// A saved position is used only while it still lies on one of the screens.
bool OnSomeScreen(const QRect& geometry) {
  const auto screens = QGuiApplication::screens();
  return std::any_of(screens.begin(), screens.end(), [&](const QScreen* screen) {
    return screen->availableGeometry().intersects(geometry);
  });
}

// A Wayland compositor never tells a client where its windows are (Qt
// answers a made-up place there), so no place read there may be kept.
bool PlacementCanBeRead() { return !QGuiApplication::platformName().startsWith(QStringLiteral("wayland")); }

}  // namespace

QtFrontEnd::QtFrontEnd() = default;
QtFrontEnd::~QtFrontEnd() = default;

void QtFrontEnd::AttachDialog(CPelorixDlg& dlg) { m_window = std::make_unique<ProgressWindow>(dlg); }

void QtFrontEnd::ShowProgressWindow(const std::optional<dialogs::WindowPlacement>& placement) {
  if (!m_window) return;
  if (placement) {
    if (const auto geometry = DecodePlacement(*placement); geometry && OnSomeScreen(*geometry)) {
      m_window->setGeometry(QRect(geometry->topLeft(), m_window->size()));
    }
  }
  m_window->showNormal();
  m_window->raise();
  m_window->activateWindow();
  m_everShown = true;
}

void QtFrontEnd::SetProgressRange(int low, int high) {
  if (m_window) m_window->Bar().setRange(low, high);
}

void QtFrontEnd::SetProgressPos(int pos) {
  if (!m_window) return;
  // The bar keeps the position within its range (Qt would ignore it).
  QProgressBar& bar = m_window->Bar();
  bar.setValue(std::clamp(pos, bar.minimum(), bar.maximum()));
}

void QtFrontEnd::SetProgressInfo(const dialogs::ProgressInfo& info) {
  if (m_window) m_window->ShowInfo(info);
}

std::optional<dialogs::WindowPlacement> QtFrontEnd::CurrentPlacement() const {
  if (!m_window || !m_everShown || !PlacementCanBeRead()) return std::nullopt;
  return EncodePlacement(m_window->normalGeometry());
}

void QtFrontEnd::CloseProgressWindow() {
  if (m_window) m_window->hide();
}

QWidget* QtFrontEnd::Owner() const { return m_window && m_window->isVisible() ? m_window.get() : nullptr; }

dialogs::BoxAnswer QtFrontEnd::MessageBox(const std::string& text, dialogs::BoxIcon icon) {
  return ShowMessageBox(Owner(), text, icon);
}

void QtFrontEnd::RunZipOptions(CPelorixDlg& dlg) { ZipOptionsDialog(dlg, Owner()).exec(); }

void QtFrontEnd::RunSavedPassword(CPelorixDlg& dlg) { SavedPasswordDialog(dlg, Owner()).exec(); }

void QtFrontEnd::RunPasswordPrompt(CPelorixDlg& dlg, const std::string& message,
                                   const std::string& archive) {
  const bool wasShown = m_window && m_window->isVisible();
  if (wasShown) m_window->hide();
  PasswordPromptDialog(dlg, message, archive, nullptr).exec();
  if (wasShown && !dlg.m_dialogCancelled) {
    m_window->show();
    m_window->raise();
  }
}

std::string QtFrontEnd::BrowseFolderModern() {
  const QString folder = QFileDialog::getExistingDirectory(Owner(), FolderTitle());
  return folder.isEmpty() ? "<CANCELLED>" : folder.toStdString();
}

std::string QtFrontEnd::BrowseFolderClassic(const std::string& lastDir) {
  return QFileDialog::getExistingDirectory(Owner(), FolderTitle(), QString::fromStdString(lastDir)).toStdString();
}

bool QtFrontEnd::JobWindowInFront() const { return m_window && m_window->isVisible() && m_window->isActiveWindow(); }

void QtFrontEnd::JobDone(const dialogs::JobDoneNotice& notice) { StartNotifier(notice); }

void QtFrontEnd::CloseDialogs() {
  // Boxes, pickers and the dialogs are all QDialogs shown by exec(); each
  // one's loop returns as after Cancel (a box answers No), the innermost
  // first, once this handler has returned to it.
  for (QWidget* window : QApplication::topLevelWidgets()) {
    auto* dialog = qobject_cast<QDialog*>(window);
    if (dialog && dialog != m_window.get() && dialog->isVisible()) dialog->reject();
  }
}

bool QtFrontEnd::OpenUrl(const std::string& url) {
  return dialogs::IsOpenableUrl(url) && QDesktopServices::openUrl(QUrl(QString::fromStdString(url)));
}

}  // namespace ui
