/*
 * Lays out an order page: a header row built from left to right in reading order, and the form
 * below it. The optional parts are left out when their parameter is empty, and the widgets handed
 * in become children of the shell through its layouts.
 */
#include "screens/customers/order/pages/customer_form_shell.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "l10n/localizer.h"
#include "ui/elided_label.h"
#include "ui/icon_tile.h"

CustomerFormShell::CustomerFormShell(Params params, QWidget* parent) : QWidget(parent) {
  setProperty("kind", QStringLiteral("customerFormShell"));
  auto* header = new QFrame;
  header->setProperty("kind", QStringLiteral("formShellHeader"));
  auto* row = new QHBoxLayout(header);
  row->setContentsMargins(16, 12, 16, 12);
  row->setSpacing(12);
  if (params.onBack) {
    // Either direction being right-to-left is enough to turn the arrow, which points to where the
    // line of reading starts.
    const bool rtl = layoutDirection() == Qt::RightToLeft || QGuiApplication::layoutDirection() == Qt::RightToLeft;
    back_ = new QPushButton(ui::icon(rtl ? ui::Icon::ArrowRight : ui::Icon::ArrowLeft, ui::colors::ink), QString());
    back_->setProperty("kind", QStringLiteral("fieldIcon"));
    back_->setToolTip(l10n::text("back"));
    back_->setCursor(Qt::PointingHandCursor);
    // The connection holds its own copy of onBack, so the callback outlives params.
    connect(back_, &QPushButton::clicked, this, params.onBack);
    row->addWidget(back_);
  }
  TileLook tile;
  tile.fill = QColor(ui::colors::headerTileStart);
  tile.fillEnd = QColor(ui::colors::headerTileEnd);
  tile.glyph = QColor(ui::colors::onFill);
  row->addWidget(new IconTile(params.icon, tile));
  auto* title = new ElidedLabel(params.title);
  title->setProperty("role", QStringLiteral("title"));
  auto* subtitle = new ElidedLabel(params.subtitle);
  subtitle->setProperty("tone", QStringLiteral("muted"));
  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  texts->addWidget(title);
  texts->addWidget(subtitle);
  // The stretch gives the texts the spare width, which pushes the staff chip to the end of the
  // row.
  row->addLayout(texts, 1);
  if (params.staffChip != nullptr) {
    row->addWidget(params.staffChip);
  }
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(header);
  layout->addWidget(params.child, 1);
}
