// The Qt front end on a real X server (Xvfb, a 1280 by 800 screen): long jobs
// of the real workers ended by the Cancel button, Escape and the close box,
// the box of many errors, and the dialogs. Every step saves a picture of the
// screen into $PELORIX_SCREENSHOTS (when set) for people to look at, and
// prints how long the job took to end after the user asked. Each step waits
// for what it acts on to be on the screen, however slow the machine. The
// tour speaks the language of the locale it runs under (LANG).
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTextEdit>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>

#include "base/Translation.h"
#include "ui/Translations.h"
#include "ui/qt/ElidedLabel.h"
#include "ui/qt/ProgressWindow.h"
#include "ui/qt/QtFrontEnd.h"
#include "TestHarness.h"
#include "jobs/zip/ZipCreateThread.h"
#include "jobs/extract/ZipExtractThread.h"

using namespace testing_support;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

void SaveScreen(const std::string& name) {
  const char* folder = std::getenv("PELORIX_SCREENSHOTS");
  if (!folder || !*folder) return;
  fs::create_directories(folder);
  QApplication::processEvents();
  const QPixmap screen = QGuiApplication::primaryScreen()->grabWindow(0);
  EXPECT_TRUE(screen.save(QString::fromStdString(std::string(folder) + "/" + name + ".png"))) << name;
}

// Longer than any step takes on a loaded machine: only a hang reaches it.
constexpr auto kHangGuard = std::chrono::seconds(60);

// Runs `step` from the event loop as soon as `ready` holds; after the hang
// guard it fails, saying what it waited for, and runs `step` all the same
// so that the dialog it would end does not stay open.
void WhenReady(std::function<bool()> ready, std::function<void()> step, std::string what) {
  auto* poll = new QTimer;
  const auto giveUp = Clock::now() + kHangGuard;
  poll->setInterval(10);
  QObject::connect(poll, &QTimer::timeout, [=] {
    const bool isReady = ready();
    if (!isReady && Clock::now() < giveUp) return;
    poll->stop();
    poll->deleteLater();
    EXPECT_TRUE(isReady) << "never came: " << what;
    step();
  });
  poll->start();
}

// Runs `step` once a modal dialog or box other than the one shown now is on
// the screen.
void WhenModal(std::function<void(QWidget&)> step) {
  const QWidget* before = QApplication::activeModalWidget();
  WhenReady(
      [before] {
        const QWidget* modal = QApplication::activeModalWidget();
        return modal && modal != before && modal->isVisible();
      },
      [step] {
        if (QWidget* modal = QApplication::activeModalWidget()) step(*modal);
      },
      "a modal dialog");
}

// The program's catalogue of the locale, as the program loads it.
class Translated : public ::testing::Environment {
 public:
  void SetUp() override {
    ui::LoadTranslations(fs::path(PELORIX_BINARY).parent_path().string());
    ui::ApplyTranslations();
  }
};

const auto* const kTranslated = ::testing::AddGlobalTestEnvironment(new Translated);

JobServices RealWorkers() {
  JobServices services;
  services.zipCreate = ZipCreateThread;
  services.zipExtract = ZipExtractThread;
  return services;
}

std::vector<std::string> Contents(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& item : fs::directory_iterator(folder)) names.push_back(item.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

enum class Stop { CancelButton, Escape, CloseBox };

class ScreenTour : public ::testing::Test {
 protected:
  // Runs the dialog on the arguments with the real workers; once the window
  // shows the job's progress and the entry `entry` ends with, saves the
  // screen as `picture`, then stops the job the way asked. Returns the
  // milliseconds from the user's request until the worker had finished its
  // clean-up.
  long RunAndStop(const std::vector<std::string>& args, const std::string& entry, const std::string& picture,
                  Stop stop) {
    CPelorixDlg dlg(ui, RealWorkers());
    dlg.m_args = args;
    Clock::time_point asked;
    const auto showsTheJob = [this, entry] {
      const ProgressWindow* window = ui.Window();
      return window && window->isVisible() && !window->findChild<ElidedLabel*>("labelPercent")->FullText().isEmpty() &&
             window->findChild<ElidedLabel*>("labelEntry")->FullText().endsWith(QString::fromStdString(entry));
    };
    WhenReady(showsTheJob, [&] {
      SaveScreen(picture);
      ProgressWindow& window = *ui.Window();
      asked = Clock::now();
      switch (stop) {
        case Stop::CancelButton:
          QTest::mouseClick(window.findChild<QPushButton*>("button2"), Qt::LeftButton);
          break;
        case Stop::Escape: QTest::keyClick(&window, Qt::Key_Escape); break;
        case Stop::CloseBox: window.close(); break;
      }
    }, "the window showing the progress of " + entry);
    EXPECT_EQ(dlg.DoModal(), CPelorixDlg::kOtherEnd);
    EXPECT_TRUE(dlg.WaitForWorkers(std::chrono::milliseconds(kHangGuard).count()));
    return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - asked).count());
  }

  IsolatedSettings settings;
  TempDir dir;
  ui::QtFrontEnd ui;
};

TEST_F(ScreenTour, ALongZipShowsItsFileAndEndsOnCancel) {
  const fs::path folder = dir.path() / "Holiday photos";
  fs::create_directories(folder / "2023 mountains");
  // A large sparse file: quick to read, long to compress.
  const fs::path large = folder / "2023 mountains" / "the long walk up to the hut, filmed.mov";
  WriteFile(large, "");
  fs::resize_file(large, 24ull << 30);
  const std::string archive = dir / "Holiday photos.zip";
  const long ms = RunAndStop({"?Zip?", WriteListFile(dir, {folder}), archive}, large.filename(), "progress-zip",
                             Stop::CancelButton);
  std::cout << "zip job ended " << ms << " ms after Cancel\n";
  EXPECT_EQ(Contents(dir.path()), (std::vector<std::string>{"Holiday photos"})) << "no partial archive";
}

class LongExtraction : public ScreenTour, public ::testing::WithParamInterface<Stop> {
 protected:
  // bzip2 data unpacks slowly: a small archive for a long job, made once.
  static void SetUpTestSuite() {
    source = new TempDir;
    ASSERT_EQ(RunCommand(Python3() + " -c " +
                         ShellQuote("import zipfile\n"
                                    "z = zipfile.ZipFile('" + Archive() + "', 'w', zipfile.ZIP_BZIP2)\n"
                                    "with z.open('pictures/2021/summer/beach/IMG_0001 (original).raw', 'w') as f:\n"
                                    "    for _ in range(1000): f.write(bytes(1 << 20))\n"
                                    "z.close()\n")),
              0);
  }
  static void TearDownTestSuite() { delete source; }
  static std::string Archive() { return *source / "backup of the family pictures.zip"; }

  static TempDir* source;
};

TempDir* LongExtraction::source = nullptr;

TEST_P(LongExtraction, ShowsItsEntryAndEndsWithNothingPartial) {
  const std::string archive = dir / "backup of the family pictures.zip";
  fs::copy_file(Archive(), archive);
  const fs::path out = dir.path() / "backup of the family pictures";
  const Stop stop = GetParam();
  const char* names[] = {"cancel-button", "escape", "close-box"};
  const std::string name = names[static_cast<int>(stop)];
  const long ms = RunAndStop({"?UnpackToFolder?", WriteListFile(dir, {archive})}, "IMG_0001 (original).raw",
                             "progress-extract-" + name, stop);
  std::cout << "extraction ended " << ms << " ms after " << name << "\n";
  // The one entry never completes, so the folders made for it go too.
  EXPECT_FALSE(fs::exists(out)) << "left behind: " << out;
}

INSTANTIATE_TEST_SUITE_P(Stops, LongExtraction, ::testing::Values(Stop::CancelButton, Stop::Escape, Stop::CloseBox));

TEST_F(ScreenTour, ABoxOfOneHundredAndFiftyErrorsFitsTheScreen) {
  std::string text;
  for (int i = 1; i <= 150; ++i) {
    if (i > 1) text += "\r\n";
    text += "/home/user/Pictures/2023/holidays/IMG_" + std::to_string(4700 + i) +
            ".jpg: Cannot create: Permission denied";
  }
  WhenModal([](QWidget& modal) {
    auto& box = static_cast<QMessageBox&>(modal);
    SaveScreen("error-box-150");
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_TRUE(screen.contains(box.frameGeometry())) << box.frameGeometry().height();
    // The details open in a scrolling area; the box still fits.
    for (QAbstractButton* button : box.buttons()) {
      if (box.buttonRole(button) == QMessageBox::ActionRole) button->click();
    }
    const auto detailsShown = [&box] {
      const QTextEdit* details = box.findChild<QTextEdit*>();
      return details && details->isVisible();
    };
    WhenReady(detailsShown, [&box] {
      SaveScreen("error-box-150-details");
      const QRect screenArea = QGuiApplication::primaryScreen()->geometry();
      EXPECT_TRUE(screenArea.contains(box.frameGeometry())) << box.frameGeometry().height();
      box.button(QMessageBox::Ok)->click();
    }, "the details of the box");
  });
  ui.MessageBox(text, dialogs::BoxIcon::Error);
}

TEST_F(ScreenTour, ThePasswordPromptNamesTheArchive) {
  CPelorixDlg dlg(ui, JobServices{});
  ui.AttachDialog(dlg);
  WhenModal([](QWidget& prompt) {
    QTest::keyClicks(prompt.findChild<QLineEdit*>("edit1001"), "secret");
    SaveScreen("password-prompt");
    QTest::keyClick(&prompt, Qt::Key_Escape);
  });
  ui.RunPasswordPrompt(dlg, base::Tr("PelorixDlg", "Enter password for protected files"),
                       dir / "backup of the family pictures.zip");
  EXPECT_EQ(dlg.m_dialogCancelled, 1);
}

TEST_F(ScreenTour, TheZipOptionsAndTheSavedPasswordDialogs) {
  CPelorixDlg dlg(ui, JobServices{});
  dlg.m_zipPath = dir / "Holiday photos.zip";
  WhenModal([](QWidget& dialog) {
    SaveScreen("zip-options");
    QTest::keyClick(&dialog, Qt::Key_Escape);
  });
  ui.RunZipOptions(dlg);
  WhenModal([](QWidget& dialog) {
    QTest::keyClicks(dialog.findChild<QLineEdit*>("edit1014"), "one");
    QTest::keyClicks(dialog.findChild<QLineEdit*>("edit1015"), "two");
    WhenModal([](QWidget& box) {
      SaveScreen("saved-password-mismatch");
      static_cast<QMessageBox&>(box).button(QMessageBox::Ok)->click();
    });
    QTest::keyClick(dialog.findChild<QLineEdit*>("edit1015"), Qt::Key_Return);
    SaveScreen("saved-password");
    QTest::keyClick(&dialog, Qt::Key_Escape);
  });
  ui.RunSavedPassword(dlg);
}

}  // namespace
