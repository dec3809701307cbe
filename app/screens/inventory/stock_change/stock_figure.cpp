/*
 * Builds the labels that stock previews are made of. Role and tone are set as dynamic properties
 * on each label, leaving the actual look to the application's style.
 */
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

// Changing a dynamic property does not restyle a widget already polished, so the style is taken
// off and applied again.
void StockFigure::setTone(QLabel* label, const char* tone) {
  label->setProperty("tone", QString::fromLatin1(tone));
  label->style()->unpolish(label);
  label->style()->polish(label);
}

// `value` is an out parameter: it receives the empty figure label, which the caller fills later.
// The block has no parent until the caller places it in a layout.
QWidget* StockFigure::column(const QString& caption, const char* role, Qt::Alignment alignment, QLabel*& value) {
  auto* block = new QWidget;
  auto* layout = new QVBoxLayout(block);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(text(caption, "caption", block), 0, alignment);
  value = text(QString(), role, block);
  value->setAlignment(alignment);
  layout->addWidget(value);
  return block;
}

QLabel* StockFigure::arrow(const char* role, QWidget* parent) {
  return text(QGuiApplication::isRightToLeft() ? QStringLiteral("←") : QStringLiteral("→"), role, parent);
}
