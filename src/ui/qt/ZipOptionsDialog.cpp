/*
 * Fills the form from the logic's initial state and, on Start, collects it into one Fields value
 * for the logic to judge. The dialog closes as accepted only if OnStart() returns true; otherwise
 * it stays open with the entries intact. Browsing changes nothing but the name field.
 */
#include "ZipOptionsDialog.h"

#include <algorithm>

#include "dialogs/PelorixDlg.h"

namespace ui {

ZipOptionsDialog::ZipOptionsDialog(CPelorixDlg& dlg, QWidget* parent)
    : QDialog(parent), m_logic(&dlg), m_host(*this) {
  m_ui.setupUi(this);
  // Set before OnInitDialog(), so the logic already has the path when it prepares the initial
  // state.
  m_logic.m_strInitialPath = dlg.m_zipPath;
  const CZiptoDlg::InitialState initial = m_logic.OnInitDialog();
  for (const std::string& level : initial.levelTexts) m_ui.combo1012->addItem(QString::fromStdString(level));
  // Selected after the items are added, since an empty combo box has no such index.
  m_ui.combo1012->setCurrentIndex(initial.selectedLevel);
  for (const std::string& method : initial.encryptionTexts) {
    m_ui.comboEncryption->addItem(QString::fromStdString(method));
  }
  m_ui.comboEncryption->setCurrentIndex(initial.selectedEncryption);
  m_ui.edit1013->setText(QString::fromStdString(initial.name));
  m_ui.edit1013->setFocus();
  m_ui.edit1013->selectAll();

  // The note under "Save password" wraps, so the height the dialog needs
  // depends on its width and the font, which the template's size cannot know.
  const int width = std::max(this->width(), minimumSizeHint().width());
  // heightForWidth() gives -1 when the layout's height does not depend on its width; the maximum
  // then keeps the present height.
  resize(width, std::max(height(), heightForWidth(width)));

  connect(m_ui.button1, &QPushButton::clicked, this, &ZipOptionsDialog::accept);
  connect(m_ui.button2, &QPushButton::clicked, this, &ZipOptionsDialog::reject);
  connect(m_ui.button1004, &QPushButton::clicked, this, &ZipOptionsDialog::OnBrowse);
}

void ZipOptionsDialog::accept() {
  CZiptoDlg::Fields fields;
  fields.name = m_ui.edit1013->text().toStdString();
  // The logic gets positions, not texts, so both combo boxes must keep the order in which the
  // constructor filled them.
  fields.levelIndex = m_ui.combo1012->currentIndex();
  fields.password = m_ui.edit1007->text().toStdString();
  fields.retype = m_ui.edit1008->text().toStdString();
  fields.savePassword = m_ui.check1015->isChecked();
  fields.encryptionIndex = m_ui.comboEncryption->currentIndex();
  if (m_logic.OnStart(fields, m_host)) QDialog::accept();
}

void ZipOptionsDialog::reject() {
  m_logic.OnCancel();
  QDialog::reject();
}

void ZipOptionsDialog::OnBrowse() {
  // With no result from the logic, the name already in the field stays.
  if (const auto chosen = m_logic.OnBrowse(m_host)) m_ui.edit1013->setText(QString::fromStdString(*chosen));
}

}  // namespace ui
