// The Qt front end on the offscreen platform: the progress window's keys and
// placement, the message boxes, and the dialogs' focus, keys and checks.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <sys/stat.h>

#include <functional>

#include "ui/qt/ElidedLabel.h"
#include "FakeWorkers.h"
#include "ui/qt/ProgressWindow.h"
#include "ui/qt/QtDialogHost.h"
#include "ui/qt/QtFrontEnd.h"
#include "TestHarness.h"
#include "dialogs/WebAddress.h"
#include "ui/qt/WindowPlacementRecord.h"

using namespace testing_support;

namespace {

// Runs `step` inside the next modal loop (a dialog's or a box's exec()).
void WhenModal(std::function<void(QWidget&)> step) {
  QTimer::singleShot(0, [step] {
    QWidget* modal = QApplication::activeModalWidget();
    ASSERT_NE(modal, nullptr);
    step(*modal);
  });
}

// Closes the next message box with its default button, noting its text.
void AnswerNextBox(QString* text, QMessageBox::StandardButton button = QMessageBox::Ok) {
  WhenModal([text, button](QWidget& modal) {
    auto* box = qobject_cast<QMessageBox*>(&modal);
    ASSERT_NE(box, nullptr);
    *text = box->text();
    box->button(button)->click();
  });
}

template <typename T>
T& Control(QWidget& dialog, const char* name) {
  T* control = dialog.findChild<T*>(name);
  if (!control) throw std::runtime_error(std::string("no control ") + name);
  return *control;
}

class QtFrontEndTest : public ::testing::Test {
 protected:
  IsolatedSettings settings;
  ui::QtFrontEnd ui;
  CPelorixDlg dlg{ui, JobServices{}};
};

TEST_F(QtFrontEndTest, TheProgressWindowMatchesItsTemplate) {
  ui.AttachDialog(dlg);
  ui.ShowProgressWindow(std::nullopt);
  ProgressWindow& window = *ui.Window();
  EXPECT_EQ(window.windowTitle(), "Pelorix 1.0");
  EXPECT_EQ(window.size(), QSize(440, 156));
  // Every line of the window has its room.
  EXPECT_LE(window.minimumSizeHint().height(), window.height());
  auto& bar = Control<QProgressBar>(window, "progress1000");
  EXPECT_EQ(bar.minimum(), 0);
  EXPECT_EQ(bar.maximum(), 100);
  EXPECT_EQ(Control<QPushButton>(window, "button2").text(), "Cancel");
  EXPECT_TRUE(ui.IsModern());
}

TEST_F(QtFrontEndTest, TheProgressWindowSaysWhatIsDoneToWhichEntryAndHowFar) {
  ui.AttachDialog(dlg);
  ui.ShowProgressWindow(std::nullopt);
  ProgressWindow& window = *ui.Window();
  const std::string longName =
      "photos/2023/holidays in the mountains/day three/the long walk up to the hut/IMG_4711.jpg";
  ui.SetProgressInfo({"Extracting backup.zip", longName, 37, "12 s left"});
  EXPECT_EQ(Control<ElidedLabel>(window, "labelAction").text(), "Extracting backup.zip");
  EXPECT_EQ(Control<QLabel>(window, "labelPercent").text(), "37 %, 12 s left");
  EXPECT_EQ(window.windowTitle(), "37 % \u2013 Pelorix");
  // A name too long for the line keeps its start and its file name.
  auto& entry = Control<ElidedLabel>(window, "labelEntry");
  EXPECT_EQ(entry.FullText().toStdString(), longName);
  const QString shown = entry.text();
  EXPECT_LT(shown.size(), static_cast<qsizetype>(longName.size()));
  EXPECT_TRUE(shown.startsWith("photos/")) << shown.toStdString();
  EXPECT_TRUE(shown.endsWith("IMG_4711.jpg")) << shown.toStdString();
  EXPECT_TRUE(shown.contains(QChar(0x2026))) << shown.toStdString();
  EXPECT_LE(entry.fontMetrics().horizontalAdvance(shown), entry.contentsRect().width());

  // The whole path, shortened in the middle, and what is done how fast
  // beside the percentage.
  const std::string path = "Destination: /home/user/Pictures/2023/holidays in the mountains/"
                           "day three/backup of the family pictures";
  ui.SetProgressInfo({"Extracting backup.zip", "IMG_4711.jpg", 42, "1 min left", path, "1.2 GB of 2.9 GB", "85 MB/s"});
  EXPECT_EQ(Control<QLabel>(window, "labelPercent").text(), "42 %, 1.2 GB of 2.9 GB, 85 MB/s, 1 min left");
  auto& pathLabel = Control<ElidedLabel>(window, "labelPath");
  EXPECT_EQ(pathLabel.FullText().toStdString(), path);
  EXPECT_EQ(pathLabel.toolTip().toStdString(), path);
  EXPECT_TRUE(pathLabel.text().startsWith("Destination: /home/")) << pathLabel.text().toStdString();
  EXPECT_TRUE(pathLabel.text().endsWith("family pictures")) << pathLabel.text().toStdString();
  EXPECT_TRUE(pathLabel.text().contains(QChar(0x2026))) << pathLabel.text().toStdString();

  // Before the total is known: no percentage, and the template's caption.
  ui.SetProgressInfo({"Testing music.rar", "song.mp3", std::nullopt, ""});
  EXPECT_EQ(Control<QLabel>(window, "labelPercent").text(), "");
  EXPECT_EQ(entry.text(), "song.mp3");
  EXPECT_EQ(window.windowTitle(), "Pelorix 1.0");
}

TEST_F(QtFrontEndTest, TheCancelButtonCancelsLikeEscape) {
  ui.AttachDialog(dlg);
  ui.ShowProgressWindow(std::nullopt);
  QTest::mouseClick(&Control<QPushButton>(*ui.Window(), "button2"), Qt::LeftButton);
  EXPECT_TRUE(dlg.Ended());
  EXPECT_EQ(dlg.m_cancelRequested, 1);
  EXPECT_EQ(dlg.ExitCode(), CPelorixDlg::kOtherEnd);
  EXPECT_FALSE(ui.Window()->isVisible());
}

TEST_F(QtFrontEndTest, EnterInTheProgressWindowDoesNothingAndEscapeCancels) {
  ui.AttachDialog(dlg);
  ui.ShowProgressWindow(std::nullopt);
  ProgressWindow& window = *ui.Window();
  QTest::keyClick(&window, Qt::Key_Return);
  QTest::keyClick(&window, Qt::Key_Enter);
  EXPECT_FALSE(dlg.Ended());
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(dlg.m_cancelRequested, 0);

  QTest::keyClick(&window, Qt::Key_Escape);
  EXPECT_TRUE(dlg.Ended());
  EXPECT_EQ(dlg.m_cancelRequested, 1);
  EXPECT_EQ(dlg.ExitCode(), CPelorixDlg::kOtherEnd);
  EXPECT_FALSE(window.isVisible());
}

TEST_F(QtFrontEndTest, TheCloseBoxCancels) {
  ui.AttachDialog(dlg);
  ui.ShowProgressWindow(std::nullopt);
  ui.Window()->close();
  EXPECT_TRUE(dlg.Ended());
  EXPECT_EQ(dlg.m_cancelRequested, 1);
}

TEST_F(QtFrontEndTest, TheBarKeepsPositionsWithinItsRange) {
  ui.AttachDialog(dlg);
  ui.ShowProgressWindow(std::nullopt);
  auto& bar = ui.Window()->Bar();
  for (const auto& [pos, shown] : std::vector<std::pair<int, int>>{{42, 42}, {250, 100}, {-7, 0}}) {
    ui.SetProgressPos(pos);
    EXPECT_EQ(bar.value(), shown) << pos;
  }
  ui.SetProgressRange(0, 101);
  ui.SetProgressPos(101);
  ui.SetProgressRange(0, 100);
  ui.SetProgressPos(100);
  EXPECT_EQ(bar.value(), 100);
}

TEST(WindowPlacementRecord, RoundTripsAndRefusesOtherRecords) {
  const QRect geometry(-40, 120, 386, 72);
  const dialogs::WindowPlacement record = ui::EncodePlacement(geometry);
  EXPECT_EQ(record.size(), 19u);
  EXPECT_EQ(ui::DecodePlacement(record), geometry);

  dialogs::WindowPlacement otherVersion = record;
  otherVersion[2] = 2;
  dialogs::WindowPlacement noArea = ui::EncodePlacement(QRect(10, 10, 0, 72));
  for (const dialogs::WindowPlacement& bad :
       {dialogs::WindowPlacement{}, dialogs::WindowPlacement(44, 0), dialogs::WindowPlacement(record.begin(), record.end() - 1),
        otherVersion, noArea}) {
    EXPECT_EQ(ui::DecodePlacement(bad), std::nullopt);
  }
}

TEST_F(QtFrontEndTest, APlacementSavedWhileMinimisedOpensNormalAtItsPosition) {
  ui.AttachDialog(dlg);
  ui.ShowProgressWindow(ui::EncodePlacement(QRect(120, 90, 386, 72)));
  EXPECT_EQ(ui.Window()->geometry().topLeft(), QPoint(120, 90));
  ui.Window()->showMinimized();
  const auto saved = ui.CurrentPlacement();
  ASSERT_TRUE(saved.has_value());

  ui::QtFrontEnd next;
  CPelorixDlg nextDlg(next, JobServices{});
  next.AttachDialog(nextDlg);
  next.ShowProgressWindow(saved);
  EXPECT_FALSE(next.Window()->isMinimized());
  EXPECT_TRUE(next.Window()->isVisible());
  EXPECT_EQ(next.Window()->geometry().topLeft(), QPoint(120, 90));
}

TEST_F(QtFrontEndTest, APlacementOffEveryScreenIsNotUsed) {
  ui.AttachDialog(dlg);
  ui.ShowProgressWindow(ui::EncodePlacement(QRect(90000, 90000, 386, 72)));
  EXPECT_LT(ui.Window()->geometry().x(), 90000);
}

TEST_F(QtFrontEndTest, MessageBoxesAreCaptionedPelorixAndShowLineBreaks) {
  QString text;
  QString title;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  WhenModal([&](QWidget& modal) {
    auto& box = static_cast<QMessageBox&>(modal);
    text = box.text();
    title = box.windowTitle();
    icon = box.icon();
    box.button(QMessageBox::Ok)->click();
  });
  EXPECT_EQ(ui.MessageBox("first\r\nsecond", dialogs::BoxIcon::Error), dialogs::BoxAnswer::Ok);
  EXPECT_EQ(text, "first\nsecond");
  EXPECT_EQ(title, "Pelorix");
  EXPECT_EQ(icon, QMessageBox::Critical);

  AnswerNextBox(&text);
  EXPECT_EQ(ui.MessageBox("done", dialogs::BoxIcon::Information), dialogs::BoxAnswer::Ok);

  for (const auto& [button, answer] : {std::pair{QMessageBox::Yes, dialogs::BoxAnswer::Yes},
                                       std::pair{QMessageBox::No, dialogs::BoxAnswer::No}}) {
    AnswerNextBox(&text, button);
    EXPECT_EQ(ui.MessageBox("Create it?", dialogs::BoxIcon::Question), answer);
  }
}

TEST_F(QtFrontEndTest, ABoxOfManyErrorsKeepsFifteenLinesAndScrollsTheRest) {
  std::string text;
  for (int i = 1; i <= 150; ++i) {
    if (i > 1) text += "\r\n";
    text += "/home/user/Documents/projects/archive/folder " + std::to_string(i) +
            "/file.txt: Cannot open: Permission denied";
  }
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QString shown;
  QString details;
  QSize size;
  WhenModal([&](QWidget& modal) {
    auto& box = static_cast<QMessageBox&>(modal);
    icon = box.icon();
    shown = box.text();
    details = box.detailedText();
    size = box.sizeHint();
    box.button(QMessageBox::Ok)->click();
  });
  ui.MessageBox(text, dialogs::BoxIcon::Error);
  EXPECT_EQ(icon, QMessageBox::Critical);
  EXPECT_EQ(shown.count(u'\n'), 14);
  EXPECT_TRUE(shown.startsWith("/home/user/Documents/projects/archive/folder 1/"));
  EXPECT_TRUE(details.startsWith("/home/user/Documents/projects/archive/folder 16/"));
  EXPECT_TRUE(details.endsWith("folder 150/file.txt: Cannot open: Permission denied"));
  EXPECT_EQ(details.count(u'\n'), 134) << "every other line, in order";
  EXPECT_LE(size.height(), 800 - 60) << "fits a 1280 by 800 screen with its frame";
  EXPECT_LE(size.width(), 1280);

  // A short box has no details.
  WhenModal([&](QWidget& modal) {
    auto& box = static_cast<QMessageBox&>(modal);
    icon = box.icon();
    details = box.detailedText();
    box.button(QMessageBox::Ok)->click();
  });
  ui.MessageBox("Passwords do not match", dialogs::BoxIcon::Warning);
  EXPECT_EQ(icon, QMessageBox::Warning);
  EXPECT_EQ(details, "");
}

TEST_F(QtFrontEndTest, TheZipOptionsOpenWithTheWholeNameSelectedAndEscapeCancels) {
  dlg.m_zipPath = "/tmp/out/Docs.zip";
  dlg.m_compressionLevel = 7;
  dlg.m_encryptionMethod = job::ZipEncryption::aes256;
  dlg.m_zipOptionsAccepted = 1;
  bool checked = false;
  WhenModal([&](QWidget& dialog) {
    EXPECT_EQ(dialog.windowTitle(), "Set name and parameters for Zip");
    auto& name = Control<QLineEdit>(dialog, "edit1013");
    EXPECT_EQ(dialog.focusWidget(), &name);
    EXPECT_EQ(name.text(), "Docs.zip");
    EXPECT_EQ(name.selectedText(), "Docs.zip");
    auto& level = Control<QComboBox>(dialog, "combo1012");
    EXPECT_EQ(level.count(), 6);
    EXPECT_EQ(level.currentText(), "Good");
    EXPECT_EQ(Control<QLineEdit>(dialog, "edit1007").echoMode(), QLineEdit::Password);
    auto& encryption = Control<QComboBox>(dialog, "comboEncryption");
    ASSERT_EQ(encryption.count(), 2);
    EXPECT_EQ(encryption.itemText(0), "ZipCrypto (compatible)");
    EXPECT_EQ(encryption.itemText(1), "AES-256 (strong)");
    EXPECT_EQ(encryption.currentIndex(), 1);  // as remembered
    // It comes after the password fields, before "Save password".
    QLayout* group = Control<QWidget>(dialog, "groupPassword").layout();
    ASSERT_NE(group, nullptr);
    EXPECT_GT(group->indexOf(&encryption), group->indexOf(&Control<QLineEdit>(dialog, "edit1008")));
    EXPECT_LT(group->indexOf(&encryption), group->indexOf(&Control<QWidget>(dialog, "check1015")));
    checked = true;
    QTest::keyClick(&dialog, Qt::Key_Escape);
  });
  ui.RunZipOptions(dlg);
  EXPECT_TRUE(checked);
  EXPECT_EQ(dlg.m_zipOptionsAccepted, 0);
}

// The note under "Save password" wraps onto as many lines as it needs, at
// the desktop's font size and when the text is scaled up.
TEST_F(QtFrontEndTest, TheSavePasswordNoteIsShownWholeAtEveryTextSize) {
  const QFont normal = QApplication::font();
  for (const int points : {9, 14, 20}) {
    SCOPED_TRACE(std::to_string(points) + " pt");
    QFont font = normal;
    font.setPointSize(points);
    QApplication::setFont(font);
    WhenModal([](QWidget& dialog) {
      auto& note = Control<QLabel>(dialog, "labelSaveNote");
      EXPECT_TRUE(note.text().endsWith("\"Zip with saved password\""));
      EXPECT_GE(note.height(), note.heightForWidth(note.width())) << "the note is cut off";
      const QRect inDialog(note.mapTo(&dialog, QPoint(0, 0)), note.size());
      EXPECT_TRUE(dialog.rect().contains(inDialog));
      auto& group = Control<QWidget>(dialog, "groupPassword");
      EXPECT_TRUE(group.rect().contains(QRect(note.mapTo(&group, QPoint(0, 0)), note.size())));
      QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    ui.RunZipOptions(dlg);
  }
  QApplication::setFont(normal);
}

TEST_F(QtFrontEndTest, AFailedZipOptionsCheckMovesTheFocusWhereTheLogicSays) {
  TempDir dir;
  dlg.m_zipPath = dir / "Docs.zip";
  QString boxText;
  WhenModal([&](QWidget& dialog) {
    QTest::keyClicks(&Control<QLineEdit>(dialog, "edit1007"), "abc");
    AnswerNextBox(&boxText);
    QTest::keyClick(&dialog, Qt::Key_Return);  // Start
    EXPECT_EQ(boxText, "You must retype password for verification");
    EXPECT_EQ(dialog.focusWidget(), dialog.findChild<QLineEdit*>("edit1008"));
    QTest::keyClicks(&Control<QLineEdit>(dialog, "edit1008"), "abc");
    Control<QComboBox>(dialog, "comboEncryption").setCurrentIndex(1);
    QTest::keyClick(&dialog, Qt::Key_Return);
  });
  ui.RunZipOptions(dlg);
  EXPECT_EQ(dlg.m_zipOptionsAccepted, 1);
  EXPECT_EQ(dlg.m_zipPath, dir / "Docs.zip");
  EXPECT_EQ(dlg.m_password, "abc");
  EXPECT_EQ(dlg.m_encryptionMethod, job::ZipEncryption::aes256);
}

TEST_F(QtFrontEndTest, ThePasswordPromptShowsTwoLinesAndTakesTheTypedPassword) {
  QString boxText;
  ui.AttachDialog(dlg);
  ui.ShowProgressWindow(std::nullopt);
  bool windowHidden = false;
  WhenModal([&](QWidget& dialog) {
    windowHidden = !ui.Window()->isVisible();
    EXPECT_EQ(dialog.windowTitle(), "Password");
    EXPECT_EQ(Control<ElidedLabel>(dialog, "labelArchive").text(), "secret.zip");
    EXPECT_EQ(Control<QLabel>(dialog, "static1002").text(), "Password was incorrect\nPlease try again");
    auto& field = Control<QLineEdit>(dialog, "edit1001");
    EXPECT_EQ(dialog.focusWidget(), &field);
    AnswerNextBox(&boxText);
    QTest::keyClick(&field, Qt::Key_Return);  // empty: refused
    EXPECT_TRUE(dialog.isVisible());
    QTest::keyClicks(&field, "secret");
    QTest::keyClick(&field, Qt::Key_Return);
  });
  ui.RunPasswordPrompt(dlg, "Password was incorrect\r\nPlease try again", "secret.zip");
  EXPECT_TRUE(windowHidden) << "no empty progress window behind the prompt";
  EXPECT_TRUE(ui.Window()->isVisible()) << "back for the job that goes on";
  EXPECT_EQ(boxText, "Type a password");
  EXPECT_EQ(dlg.m_password, "secret");
  EXPECT_EQ(dlg.m_passwordGiven, 1);
  EXPECT_EQ(dlg.m_dialogCancelled, 0);
}

TEST_F(QtFrontEndTest, ThePasswordPromptNamesTheWholeArchiveAndShowsWhatWasTypedOnRequest) {
  const std::string archive =
      "/home/user/Pictures/2023/holidays in the mountains/day three/backup of the family pictures.zip";
  WhenModal([&](QWidget& dialog) {
    auto& name = Control<ElidedLabel>(dialog, "labelArchive");
    EXPECT_EQ(name.FullText().toStdString(), archive);
    EXPECT_EQ(name.toolTip().toStdString(), archive);
    EXPECT_TRUE(name.text().startsWith("/home/user/")) << name.text().toStdString();
    EXPECT_TRUE(name.text().endsWith("pictures.zip")) << name.text().toStdString();
    EXPECT_LE(name.fontMetrics().horizontalAdvance(name.text()), name.contentsRect().width());

    auto& field = Control<QLineEdit>(dialog, "edit1001");
    auto& show = Control<QCheckBox>(dialog, "checkShowPassword");
    EXPECT_EQ(show.text(), "Show password");
    EXPECT_FALSE(show.isChecked());
    QTest::keyClicks(&field, "s3cret");
    EXPECT_EQ(field.echoMode(), QLineEdit::Password);
    show.click();
    EXPECT_EQ(field.echoMode(), QLineEdit::Normal);
    EXPECT_EQ(field.displayText(), "s3cret");
    show.click();
    EXPECT_EQ(field.echoMode(), QLineEdit::Password);
    QTest::keyClick(&field, Qt::Key_Return);
  });
  ui.RunPasswordPrompt(dlg, "Enter password for protected files", archive);
  EXPECT_EQ(dlg.m_password, "s3cret");
}

TEST_F(QtFrontEndTest, EscapeAndTheCloseBoxCancelThePasswordDialogs) {
  for (bool viaCloseBox : {false, true}) {
    const auto cancel = [viaCloseBox](QWidget& dialog) {
      if (viaCloseBox) {
        dialog.close();
      } else {
        QTest::keyClick(&dialog, Qt::Key_Escape);
      }
    };
    dlg.m_dialogCancelled = 0;
    WhenModal(cancel);
    ui.RunPasswordPrompt(dlg, "Enter password for protected files", "a.rar");
    EXPECT_EQ(dlg.m_dialogCancelled, 1) << viaCloseBox;

    dlg.m_dialogCancelled = 0;
    WhenModal([&](QWidget& dialog) {
      EXPECT_EQ(dialog.windowTitle(), "Save password");
      EXPECT_EQ(dialog.focusWidget(), dialog.findChild<QLineEdit*>("edit1014"));
      cancel(dialog);
    });
    ui.RunSavedPassword(dlg);
    EXPECT_EQ(dlg.m_dialogCancelled, 1) << viaCloseBox;
  }
}

// A whole run that the user ends with Escape at the password prompt ends as
// the terminal's does: with nothing left to do on the way out, not even a
// rewrite of a window placement that did not change.
TEST_F(QtFrontEndTest, EscapeAtThePromptOfARunEndsItWithNothingWrittenTwice) {
  TempDir dir;
  const std::string listFile = dir / "list.txt";
  const std::string settingsFile = settings.configHome() + "/Vendrax/Morvath.ini";
  struct stat first {};
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run == 0 ? "the first run" : "the same run again");
    WriteFile(listFile, dir / "locked.zip\n");
    FakeWorkers workers;
    workers.passwordRequests = 1;
    ui::QtFrontEnd front;
    CPelorixDlg dialog(front, workers.Services());
    dialog.m_args = {"?UnpackHere?", listFile};
    // Escape as soon as the prompt is up.
    QTimer escape;
    QObject::connect(&escape, &QTimer::timeout, [&escape] {
      QWidget* modal = QApplication::activeModalWidget();
      if (!modal || modal->windowTitle() != "Password") return;
      escape.stop();
      QTest::keyClick(modal, Qt::Key_Escape);
    });
    escape.start(5);
    EXPECT_EQ(dialog.DoModal(), CPelorixDlg::kOtherEnd);
    EXPECT_TRUE(dialog.WaitForWorkers(30000));
    EXPECT_EQ(dialog.m_dialogCancelled, 1);
    EXPECT_EQ(workers.Runs().size(), 1u);
    struct stat now {};
    ASSERT_EQ(::stat(settingsFile.c_str(), &now), 0);
    if (run == 0) {
      first = now;
    } else {
      EXPECT_EQ(now.st_ino, first.st_ino) << "the settings file was written again";
      EXPECT_EQ(now.st_mtim.tv_nsec, first.st_mtim.tv_nsec);
    }
  }
}

TEST_F(QtFrontEndTest, TheSavedPasswordDialogRefusesDifferentPasswords) {
  QString boxText;
  WhenModal([&](QWidget& dialog) {
    auto& password = Control<QLineEdit>(dialog, "edit1014");
    auto& retype = Control<QLineEdit>(dialog, "edit1015");
    QTest::keyClicks(&password, "one");
    QTest::keyClicks(&retype, "two");
    retype.setFocus();
    AnswerNextBox(&boxText);
    QTest::keyClick(&retype, Qt::Key_Return);
    EXPECT_EQ(dialog.focusWidget(), &password);
    retype.setText("one");
    QTest::keyClick(&retype, Qt::Key_Return);
  });
  ui.RunSavedPassword(dlg);
  EXPECT_EQ(boxText, "Passwords do not match");
  EXPECT_EQ(dlg.m_savedPassword, "one");
  EXPECT_EQ(dlg.m_password, "one");
}

TEST_F(QtFrontEndTest, TheFolderPickerAnswersCancelledWhenItIsCancelled) {
  QString title;
  WhenModal([&](QWidget& picker) {
    title = picker.windowTitle();
    QTest::keyClick(&picker, Qt::Key_Escape);
  });
  EXPECT_EQ(ui.BrowseFolderModern(), "<CANCELLED>");
  EXPECT_EQ(title, "Select a destination folder");

  TempDir dir;
  WhenModal([&](QWidget& picker) {
    auto& files = static_cast<QFileDialog&>(picker);
    files.setDirectory(QString::fromStdString(dir.str()));
    QMetaObject::invokeMethod(&files, "accept");
  });
  EXPECT_EQ(ui.BrowseFolderModern(), dir.str());
}

TEST(QtDialogHost, TheZipFilePickerProposesAZipName) {
  TempDir dir;
  QDialog owner;
  ui::QtDialogHost host(owner);
  WhenModal([&](QWidget& picker) {
    auto& files = static_cast<QFileDialog&>(picker);
    EXPECT_EQ(files.windowTitle(), "Set Zip file to create");
    EXPECT_EQ(files.nameFilters(), QStringList{"Zip files (*.zip)"});
    EXPECT_EQ(files.acceptMode(), QFileDialog::AcceptSave);
    files.setDirectory(QString::fromStdString(dir.str()));
    files.selectFile("Backup");
    QMetaObject::invokeMethod(&files, "accept");
  });
  EXPECT_EQ(host.BrowseSaveZip(true, "Docs.zip"), dir / "Backup.zip");

  WhenModal([](QWidget& picker) { QTest::keyClick(&picker, Qt::Key_Escape); });
  EXPECT_EQ(host.BrowseSaveZip(true, "Docs.zip"), "");
}

TEST(QtDialogHost, FindsControlsByTheIdInTheirNames) {
  QDialog dialog;
  auto* name = new QLineEdit(&dialog);
  name->setObjectName("edit1013");
  auto* other = new QLineEdit(&dialog);
  other->setObjectName("edit10130");
  EXPECT_EQ(ui::FindControl(dialog, 1013), name);
  EXPECT_EQ(ui::FindControl(dialog, 1014), nullptr);
}

TEST(QtFrontEnd, OnlyWebAddressesWithAHostAreOpened) {
  for (const char* url : {"http://example.test/download", "https://example.test/", "HTTPS://example.test"}) {
    EXPECT_TRUE(dialogs::IsOpenableUrl(url)) << url;
  }
  for (const char* url : {"file:///etc/passwd", "ftp://example.test/", "http:///nohost", "javascript:alert(1)",
                          "example.test/page", ""}) {
    EXPECT_FALSE(dialogs::IsOpenableUrl(url)) << url;
  }
}

}  // namespace
