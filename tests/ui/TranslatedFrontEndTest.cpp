// The Qt front end in a right-to-left language. A program of its own: the
// catalogues a process loads stay with it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <filesystem>

#include "TestHarness.h"
#include "base/Translation.h"
#include "dialogs/ProgressText.h"
#include "ui/Translations.h"
#include "ui/qt/ElidedLabel.h"
#include "ui/qt/ProgressWindow.h"
#include "ui/qt/QtFrontEnd.h"

using namespace testing_support;

namespace {

TEST(TranslatedFrontEnd, ArabicTurnsTheWindowsRightToLeftAndSpeaksArabic) {
  QLocale::setDefault(QLocale(QLocale::Arabic, QLocale::Egypt));
  ui::LoadTranslations(std::filesystem::path(PELORIX_BINARY).parent_path().string());
  ui::ApplyTranslations();
  EXPECT_EQ(QGuiApplication::layoutDirection(), Qt::RightToLeft);

  IsolatedSettings settings;
  ui::QtFrontEnd frontEnd;
  CPelorixDlg dlg{frontEnd, JobServices{}};
  frontEnd.AttachDialog(dlg);
  frontEnd.ShowProgressWindow(std::nullopt);
  ProgressWindow& window = *frontEnd.Window();
  EXPECT_EQ(window.layoutDirection(), Qt::RightToLeft);
  // The template's texts, the libraries' and the window's own.
  EXPECT_EQ(window.findChild<QPushButton*>("button2")->text().toStdString(), "إلغاء");
  frontEnd.SetProgressInfo({dialogs::JobActionText(true, false, "/tmp/Docs.zip"), "a.txt", 37,
                            dialogs::TimeLeftText(std::chrono::seconds(10), 37, 100)});
  EXPECT_EQ(window.findChild<ElidedLabel*>("labelAction")->FullText().toStdString(), "جارٍ الضغط إلى \u2068Docs.zip\u2069");
  EXPECT_EQ(window.findChild<ElidedLabel*>("labelPercent")->FullText().toStdString(), "37٪، بقي \u206818\u2069 ث");

  // A box: its text and Qt's own button in Arabic too.
  QString button;
  QTimer::singleShot(0, [&button] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->layoutDirection(), Qt::RightToLeft);
    EXPECT_EQ(box->text().toStdString(), "اكتمل الاختبار دون أخطاء");
    button = box->button(QMessageBox::Ok)->text();
    box->button(QMessageBox::Ok)->click();
  });
  frontEnd.MessageBox(base::Tr("PelorixDlg", "Test operation completed without errors"), dialogs::BoxIcon::Information);
  EXPECT_EQ(button.toStdString(), "حسنًا");  // Qt's own catalogue
}

}  // namespace
