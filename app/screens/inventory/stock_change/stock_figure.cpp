#include "screens/inventory/stock_change/stock_figure.h"

#include <QGuiApplication>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

QLabel* StockFigure::text(const QString& text, const char* role, QWidget* parent) {
  auto* shown = new QLabel(text, parent);
  shown->setProperty("role", QString::fromLatin1(role));
  shown->setWordWrap(true);
  return shown;
}

void StockFigure::setTone(QLabel* label, const char* tone) {
  label->setProperty("tone", QString::fromLatin1(tone));
  label->style()->unpolish(label);
  label->style()->polish(label);
}

QWidget* StockFigure::column(const QString& caption, const char* role, Qt::Alignment alignment, QLabel*& value) {
  auto* block = new QWidget;
  auto* layout = new QVBoxLayout(block);
  layout->setContentsMargins(0, 0, 0, 0);
  const Qt::Alignment across = alignment & Qt::AlignHorizontal_Mask;
  layout->addWidget(text(caption, "caption", block), 0, across);
  value = text(QString(), role, block);
  if (across == Qt::AlignHCenter) {
    // A centred figure spans the column, so a longer one stays in the middle.
    value->setAlignment(Qt::AlignCenter);
    layout->addWidget(value);
  } else {
    layout->addWidget(value, 0, across);
  }
  return block;
}

QLabel* StockFigure::arrow(const char* role, QWidget* parent) {
  return text(QGuiApplication::isRightToLeft() ? QStringLiteral("←") : QStringLiteral("→"), role, parent);
}
