#include "ElidedLabel.h"

#include <QFontMetrics>

ElidedLabel::ElidedLabel(QWidget* parent) : QLabel(parent) {
  setTextFormat(Qt::PlainText);
  setWordWrap(false);
}

void ElidedLabel::SetFullText(const QString& text) {
  if (text == m_fullText) return;
  m_fullText = text;
  setToolTip(text);
  Refresh();
}

QString ElidedLabel::ShownText() const {
  return fontMetrics().elidedText(m_fullText, Qt::ElideMiddle, contentsRect().width());
}

QSize ElidedLabel::minimumSizeHint() const {
  // However long the text, the label never asks for more room than a few
  // characters; the layout gives it the window's width.
  return QSize(fontMetrics().averageCharWidth() * 4, QLabel::minimumSizeHint().height());
}

void ElidedLabel::resizeEvent(QResizeEvent* event) {
  QLabel::resizeEvent(event);
  Refresh();
}

void ElidedLabel::Refresh() {
  const QString shown = ShownText();
  if (text() != shown) setText(shown);
}
