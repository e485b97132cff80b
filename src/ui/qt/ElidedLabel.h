// A one-line label that shows a long text shortened in the middle, so that
// both the start of a path and the file name at its end stay readable. The
// whole text is its tooltip.
#pragma once

#include <QLabel>

class ElidedLabel : public QLabel {
  Q_OBJECT

 public:
  explicit ElidedLabel(QWidget* parent = nullptr);

  void SetFullText(const QString& text);
  QString FullText() const { return m_fullText; }
  // The text as it fits the label's current width.
  QString ShownText() const;

  QSize minimumSizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Refresh();

  QString m_fullText;
};
