/*
 * Builds a fixed card inside a scroll area: lock, title, subtitle, numbered steps, a notice and
 * the button. Everything but the title is set in the constructor. The owner must call setActorName
 * before showing the card, and may call it again whenever the person changes. The button only runs
 * the function handed in, so the card knows nothing of shifts itself.
 */
#include "screens/sales/staff_pos_locked_card.h"

#include <array>
#include <utility>

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "l10n/left_to_right.h"
#include "l10n/localizer.h"
#include "screens/inventory/stock_ui/stock_banner.h"
#include "screens/sales/pos_ui.h"
#include "ui/clear_scroll_area.h"
#include "ui/icon_label.h"
#include "ui/kit_button.h"

namespace {

constexpr int kCardWidth = 560;

struct Step {
  const char* key;
  ui::Icon icon;
};

// The order here is the order on the card, and the numbers come from the position, so a step can
// be added or moved without touching the loop.
constexpr std::array kSteps{Step{"pos_sale_locked_step1", ui::Icon::Money},
                            Step{"pos_sale_locked_step2", ui::Icon::Unlock},
                            Step{"pos_sale_locked_step3", ui::Icon::FileText}};

}  // namespace

StaffPosLockedCard::StaffPosLockedCard(std::function<void()> openShift, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("staffPosLocked"));
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(14);
  auto* lock = new IconLabel(ui::Icon::Lock, "hero", "accent");
  lock->setAlignment(Qt::AlignCenter);
  column->addWidget(lock);
  // Left without text until setActorName fills it, because the name is known only once the till's
  // state has been reported.
  title_ = new QLabel;
  title_->setObjectName(QStringLiteral("staffPosLockedTitle"));
  title_->setProperty("role", QStringLiteral("title"));
  title_->setAlignment(Qt::AlignCenter);
  title_->setWordWrap(true);
  column->addWidget(title_);
  auto* subtitle = new QLabel(l10n::text("pos_sale_locked_title"));
  subtitle->setProperty("role", QStringLiteral("subheading"));
  subtitle->setProperty("tone", QStringLiteral("muted"));
  subtitle->setAlignment(Qt::AlignCenter);
  subtitle->setWordWrap(true);
  column->addWidget(subtitle);
  for (std::size_t i = 0; i < kSteps.size(); ++i) {
    auto* step = new QWidget;
    auto* row = new QHBoxLayout(step);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    row->addWidget(new IconLabel(kSteps.at(i).icon, "medium", "accent"));
    // The index starts at 0 and the display at 1, so the first step reads "1." before its text.
    auto* text = new QLabel(QString::number(i + 1) + QStringLiteral(".  ") + l10n::text(kSteps.at(i).key));
    text->setWordWrap(true);
    text->setProperty("role", QStringLiteral("label"));
    row->addWidget(text, 1);
    column->addWidget(step);
  }
  column->addWidget(new StockBanner(l10n::text("pos_sale_locked_body"), ui::Icon::InfoCircle, ui::colors::accent));
  open_ = new KitButton(l10n::text("open_shift"), PosUi::primaryButton(), ui::Icon::Rocket);
  open_->setObjectName(QStringLiteral("staffPosOpenShift"));
  open_->setAction(std::move(openShift));
  column->addWidget(open_);

  auto* card = PosUi::card(content, std::nullopt, QMargins(28, 28, 28, 28));
  card->setMaximumWidth(kCardWidth);
  // Centred by stretches rather than by alignment, so that the card's wrapped texts get
  // the height they need at the card's own width; scrolled where the zoom makes it taller
  // than the page.
  auto* centred = new QHBoxLayout;
  // The card's stretch of 100 against 1 on each side lets it take nearly the whole width until it
  // reaches its maximum. On a row 1000 wide it stops at 560 and the remaining 440 is split into
  // 220 on each side.
  centred->addStretch(1);
  centred->addWidget(card, 100);
  centred->addStretch(1);
  auto* page = new QWidget;
  auto* pageColumn = new QVBoxLayout(page);
  pageColumn->setContentsMargins(16, 16, 16, 16);
  // One part of the spare height goes above the card and two parts below, so it sits a little
  // above the middle. With 300 to spare, that is 100 above and 200 below.
  pageColumn->addStretch(1);
  pageColumn->addLayout(centred);
  pageColumn->addStretch(2);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(new ClearScrollArea(page));
}

void StaffPosLockedCard::setActorName(const QString& name) {
  // A Latin name opening an Urdu title would turn the whole line left to right.
  title_->setText(l10n::inPageDirection(
      l10n::text("pos_start_day_title", QMap<QString, QString>{{QStringLiteral("name"), name}}), isRightToLeft()));
}
