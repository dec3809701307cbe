/*
 * Shows the calculator's title block with the reset and copy buttons beside it, or below it when
 * the header is narrow. The title block is thrown away and rebuilt from the scope's info at each
 * infoChanged, while the buttons stay for the header's whole life. The copy text comes from
 * outside through setCopyText. The scope is held by reference, so it has to outlive the header.
 */
#include "calc_header.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "calc_look.h"
#include "calc_scope.h"
#include "kit/calc_format.h"
#include "l10n/localizer.h"
#include "screens/sales/pos_ui.h"
#include "ui/elided_label.h"
#include "ui/icon_tile.h"
#include "ui/kit_button.h"
#include "ui/painting.h"
#include "ui/tints.h"

namespace {

QString translated(const QString& key) {
  return Localizer::instance().text(key);
}

}  // namespace

// The two buttons take buttons_ as their parent, so it has to be declared before them in the
// class: members are initialised in the order of declaration.
CalcHeader::CalcHeader(CalcScope& scope, QWidget* parent)
    : QWidget(parent),
      scope_(scope),
      titleBlock_(new QWidget(this)),
      buttons_(new QWidget(this)),
      layout_(new QBoxLayout(QBoxLayout::LeftToRight, this)),
      reset_(new KitButton(l10n::text("oc_reset"), PosUi::outlineButton(), ui::Icon::Refresh, buttons_)),
      copy_(new KitButton(l10n::text("oc_copy"), PosUi::primaryButton(), ui::Icon::Copy, buttons_)) {
  layout_->setContentsMargins(0, 0, 0, 0);
  layout_->setSpacing(12);
  layout_->addWidget(titleBlock_, 1);
  layout_->addWidget(buttons_, 0);
  auto* buttonRow = new QHBoxLayout(buttons_);
  buttonRow->setContentsMargins(0, 0, 0, 0);
  buttonRow->setSpacing(8);
  buttonRow->addWidget(reset_);
  buttonRow->addWidget(copy_);
  reset_->setAction([this] { scope_.reset(); });
  copy_->setAction([this] { copy(); });
  // There is no result yet, so the copy button starts disabled.
  setCopyText(std::nullopt);
  // The signal reports later changes only, so the first title block is built by hand.
  showInfo();
  connect(&scope_, &CalcScope::infoChanged, this, &CalcHeader::showInfo);
}

void CalcHeader::showInfo() {
  // A widget takes a new layout only once the old one is gone. Deleting the layout leaves its
  // widgets alive, so they are deleted next, direct children only, since each takes its own
  // children with it. On the first call there is nothing to delete.
  delete titleBlock_->layout();
  qDeleteAll(titleBlock_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
  const CalcInfo& info = scope_.info();
  const QRgb color = calc_look::categoryColor(info.category);
  auto* row = new QHBoxLayout(titleBlock_);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(14);
  row->addWidget(new IconTile(calc_look::calculatorIcon(info.id),
                              {.side = 52, .radius = 14, .fill = QColor::fromRgba(color),
                               .fillEnd = ui::towardBlack(color, 20), .glyph = Qt::white, .glyphPixels = 24},
                              titleBlock_),
                 0, Qt::AlignTop);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(4);
  auto* titleRow = new QHBoxLayout;
  titleRow->setSpacing(10);
  auto* title = new QLabel(translated(info.titleKey), titleBlock_);
  title->setProperty("role", "heading");
  title->setProperty("tone", "heading");
  titleRow->addWidget(title, 0);
  titleRow->addWidget(PosUi::pill(translated(QLatin1String(labelKey(info.category))), color), 0, Qt::AlignVCenter);
  titleRow->addStretch(1);
  texts->addLayout(titleRow);
  auto* description = new ElidedLabel(translated(info.descKey), 2, titleBlock_);
  description->setProperty("role", "note");
  description->setProperty("tone", "muted");
  texts->addWidget(description);
  // Joining the layouts makes the pill, created without a parent, a child of titleBlock_, which is
  // how the next call finds and deletes it.
  row->addLayout(texts, 1);
}

// Only a missing value disables the button; an empty string still counts as text to copy.
void CalcHeader::setCopyText(const std::optional<QString>& copyText) {
  copyText_ = copyText;
  copy_->setEnabled(copyText.has_value());
}

void CalcHeader::copy() {
  if (!copyText_) {
    return;
  }
  QGuiApplication::clipboard()->setText(clipboardText(translated(scope_.info().titleKey), *copyText_));
  PosUi::snack(this, l10n::text("oc_copied"));
}

// The layout's direction is the record of the current arrangement, so no separate flag has to be
// kept in step. It stays LeftToRight in right-to-left languages too, where Qt mirrors the row
// itself.
bool CalcHeader::buttonsBeside() const {
  return layout_->direction() == QBoxLayout::LeftToRight;
}

void CalcHeader::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const bool beside = width() >= ui::scaled(this, kButtonsBesideWidth);
  if (beside != buttonsBeside()) {
    layout_->setDirection(beside ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    // In the stacked form the leading alignment keeps the buttons at their natural width at the
    // starting edge instead of stretching them across; side by side, it is cleared again.
    layout_->setAlignment(buttons_, beside ? Qt::Alignment() : Qt::AlignLeading);
  }
}
