#include "screens/audit/widgets/audit_filter_bar.h"

#include <algorithm>

#include <QAbstractItemView>
#include <QComboBox>
#include <QHBoxLayout>
#include <QEvent>
#include <QPropertyAnimation>

#include <nlohmann/json.hpp>

#include "core/json_values.h"
#include "l10n/language_dates.h"
#include "l10n/left_to_right.h"
#include "l10n/localizer.h"
#include "screens/audit/widgets/audit_range_dialog.h"
#include "screens/sales/pos_ui.h"
#include "services/pos/pos_session.h"
#include "ui/colors.h"
#include "ui/decorated_frame.h"
#include "ui/icon_tile.h"
#include "ui/icons.h"
#include "ui/kit_button.h"
#include "ui/tints.h"
#include "ui/wrap_layout.h"

namespace {

using Json = nlohmann::ordered_json;

const QString kCustom = QStringLiteral("custom");
const QString kUnattributed = QStringLiteral("_unattributed");

constexpr int kChipSlideMs = 150;
constexpr double kChipRadius = 9;
// Room beside the longest entry of a drop-down list, in lines of its text.
constexpr int kListRoomLines = 3;

// The chips carry no fill of their own: the white mark behind the selected one slides
// from chip to chip.
ButtonLook chipLook(bool selected) {
  return {.content = selected ? QColor::fromRgba(ui::colors::ink) : QColor(Qt::white),
          .radius = kChipRadius,
          .textPixels = 12.5,
          .weight = 700,
          .iconPixels = 14,
          .minHeight = 32,
          .padding = 12,
          .gap = 6};
}

// A translucent white box on the band, as the chips and drop-downs sit in.
DecoratedFrame* bandBox(QWidget* parent) {
  return new DecoratedFrame({.fill = ui::withAlpha(ui::colors::surface, 12),
                             .border = ui::withAlpha(ui::colors::surface, 18),
                             .borderWidth = 1,
                             .radius = 12},
                            parent);
}

QString dayMonth(const QDate& day) { return LanguageDates::text(day, QStringLiteral("dd MMM")); }

// The entry whose value is `value`; the first ("all") when there is none.
int indexOf(const QComboBox* box, const std::optional<QString>& value) {
  return value ? box->findData(*value) : 0;
}

}  // namespace

const QStringList& AuditFilterBar::rangeWords() {
  static const QStringList words{QStringLiteral("today"), QStringLiteral("yesterday"), QStringLiteral("last7"),
                                 QStringLiteral("month"), kCustom};
  return words;
}

AuditFilterBar::AuditFilterBar(Hooks hooks, QWidget* parent) : QWidget(parent), hooks_(std::move(hooks)) {
  auto* row = new WrapLayout(8, 10, this);
  row->setAlignedToStart(true);
  row->setContentsMargins(0, 0, 0, 0);
  row->addWidget(buildRangeBox());
  staffBox_ = buildDropdown(ui::Icon::User, row);
  terminalBox_ = buildDropdown(ui::Icon::Building, row);
  connect(staffBox_, &QComboBox::activated, this, &AuditFilterBar::staffChosen);
  connect(terminalBox_, &QComboBox::activated, this, &AuditFilterBar::terminalChosen);

  refresh_ = new KitButton(QString(),
                           {.content = Qt::white, .radius = 10, .iconPixels = 16, .minHeight = 36, .padding = 0},
                           ui::Icon::Refresh, this);
  refresh_->setToolTip(l10n::text("pos_refresh"));
  refresh_->setAction([this] {
    if (hooks_.onRefresh) {
      hooks_.onRefresh();
    }
  });
  row->addWidget(refresh_);
  setState(filters_, Json::array(), Json::array(), false);
}

void AuditFilterBar::setState(const AuditFilters& filters, const Json& staff, const Json& terminals, bool busy) {
  filters_ = filters;
  busy_ = busy;
  renderChips();
  fillStaff(staff);
  fillTerminals(terminals);
  refresh_->setEnabled(!busy);
}

QString AuditFilterBar::counterName(const Json& terminal, int index) {
  // Without a number from the backend, the terminal's place in the list stands in for it.
  return PosUi::counterLabel(json_values::textOrEmpty(json_values::member(terminal, "label")),
                             PosSession::numberOf(terminal).value_or(index + 1));
}

QString AuditFilterBar::chipLabel(const AuditFilters& filters, const QString& word) {
  if (word == kCustom && filters.range() == kCustom && filters.from()) {
    const QDate last = filters.to().value_or(*filters.from());
    return dayMonth(*filters.from()) + QStringLiteral(" \u2013 ") + dayMonth(last);
  }
  return Localizer::instance().text(QStringLiteral("pos_range_") + word);
}

KitButton* AuditFilterBar::chip(const QString& word) const {
  const qsizetype index = rangeWords().indexOf(word);
  return index < 0 ? nullptr : chips_.value(index);
}

QWidget* AuditFilterBar::buildRangeBox() {
  rangeBox_ = bandBox(this);
  auto* chips = new QHBoxLayout(rangeBox_);
  chips->setContentsMargins(4, 4, 4, 4);
  chips->setSpacing(2);
  mark_ = new DecoratedFrame({.fill = Qt::white, .borderWidth = 0, .radius = kChipRadius}, rangeBox_);
  mark_->hide();
  slide_ = new QPropertyAnimation(mark_, "geometry", this);
  slide_->setDuration(kChipSlideMs);
  slide_->setEasingCurve(QEasingCurve::OutCubic);
  return rangeBox_;
}

QComboBox* AuditFilterBar::buildDropdown(ui::Icon icon, QLayout* row) {
  DecoratedFrame* box = bandBox(this);
  auto* line = new QHBoxLayout(box);
  line->setContentsMargins(12, 4, 6, 4);
  line->setSpacing(6);
  line->addWidget(new IconTile(icon, {.side = 16, .glyph = Qt::white, .glyphPixels = 15}, box));
  auto* choices = new QComboBox(box);
  choices->setProperty("kind", QStringLiteral("bandChoice"));
  choices->setProperty("role", QStringLiteral("choice"));
  choices->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  choices->installEventFilter(this);
  line->addWidget(choices);
  line->addWidget(new IconTile(ui::Icon::ChevronDown,
                               {.side = 12, .glyph = ui::withAlpha(ui::colors::surface, 70), .glyphPixels = 10}, box));
  row->addWidget(box);
  return choices;
}

void AuditFilterBar::renderChips() {
  // A chip's look follows the selection, so the chips are made anew for each state shown;
  // the old ones go once control is back in the event loop, as a tap on one of them is
  // what changed the state.
  for (KitButton* old : std::as_const(chips_)) {
    old->hide();
    old->deleteLater();
  }
  chips_.clear();
  for (const QString& word : rangeWords()) {
    const bool selected = filters_.range() == word;
    auto* chip = new KitButton(chipLabel(filters_, word), chipLook(selected),
                               word == kCustom ? std::optional(ui::Icon::Calendar) : std::nullopt, rangeBox_);
    chip->setAction([this, word] { tapChip(word); });
    rangeBox_->layout()->addWidget(chip);
    // At once rather than when the layout would show it, so the mark finds its place now.
    chip->show();
    chips_.append(chip);
    if (selected) {
      // The chips move when the bar wraps or the zoom changes; the mark follows.
      chip->installEventFilter(this);
    }
  }
  markSelection(true);
}

void AuditFilterBar::markSelection(bool slide) {
  KitButton* selected = chip(filters_.range());
  if (!selected) {
    mark_->hide();
    return;
  }
  rangeBox_->layout()->activate();
  const QRect target = selected->geometry();
  if (slide && mark_->isVisible() && rangeBox_->isVisible() && mark_->geometry() != target) {
    slide_->stop();
    slide_->setStartValue(mark_->geometry());
    slide_->setEndValue(target);
    slide_->start();
  } else if (slide_->state() == QAbstractAnimation::Running) {
    slide_->setEndValue(target);
  } else {
    mark_->setGeometry(target);
  }
  mark_->show();
  mark_->lower();
}

bool AuditFilterBar::eventFilter(QObject* watched, QEvent* event) {
  // A new zoom gives the entries another size.
  if (event->type() == QEvent::FontChange && (watched == staffBox_ || watched == terminalBox_)) {
    fitList(static_cast<QComboBox*>(watched));
  }
  if ((event->type() == QEvent::Move || event->type() == QEvent::Resize) && watched == chip(filters_.range())) {
    markSelection(false);
  }
  return QWidget::eventFilter(watched, event);
}

void AuditFilterBar::fillStaff(const Json& staff) {
  staffBox_->clear();
  staffBox_->addItem(l10n::text("pos_filter_all_staff"));
  for (const Json& member : staff) {
    staffBox_->addItem(json_values::textOrEmpty(json_values::member(member, "name")),
                       json_values::textOrEmpty(json_values::member(member, "staff_id")));
  }
  staffBox_->addItem(l10n::text("pos_audit_unattributed"), kUnattributed);
  staffBox_->setCurrentIndex(indexOf(staffBox_, filters_.staffId()));
  fitList(staffBox_);
}

void AuditFilterBar::fillTerminals(const Json& terminals) {
  terminalBox_->clear();
  terminalBox_->addItem(l10n::text("pos_filter_all_terminals"));
  int position = 0;
  for (const Json& terminal : terminals) {
    terminalBox_->addItem(counterName(terminal, position++),
                          json_values::textOrEmpty(json_values::member(terminal, "terminal_id")));
  }
  terminalBox_->setCurrentIndex(indexOf(terminalBox_, filters_.terminalId()));
  fitList(terminalBox_);
}

void AuditFilterBar::fitList(QComboBox* box) {
  // As the list draws its entries, bold beside a menu's room for a check mark; Qt opens it
  // as wide as the box's plain text and cut longer names in their middle ("Aye…han").
  QFont font = box->font();
  font.setBold(true);
  const QFontMetrics metrics(font);
  int widest = 0;
  for (int index = 0; index < box->count(); ++index) {
    widest = std::max(widest, metrics.horizontalAdvance(box->itemText(index)));
  }
  box->view()->setMinimumWidth(widest + kListRoomLines * metrics.height());
}

void AuditFilterBar::tapChip(const QString& word) {
  if (busy_ || !hooks_.onChanged) {
    return;
  }
  if (word == kCustom) {
    pickCustom();
    return;
  }
  hooks_.onChanged(filters_.copyWith({.range = word}));
}

void AuditFilterBar::pickCustom() {
  AuditRangeDialog::pick(this, filters_, QDate::currentDate(), [this](AuditRangeDialog::Range range) {
    hooks_.onChanged(filters_.copyWith({.range = kCustom, .from = range.from, .to = range.to}));
  });
}

void AuditFilterBar::staffChosen(int index) {
  if (!hooks_.onChanged) {
    return;
  }
  hooks_.onChanged(index == 0 ? filters_.copyWith({.clearStaff = true})
                              : filters_.copyWith({.staffId = staffBox_->itemData(index).toString()}));
}

void AuditFilterBar::terminalChosen(int index) {
  if (!hooks_.onChanged) {
    return;
  }
  hooks_.onChanged(index == 0 ? filters_.copyWith({.clearTerminal = true})
                              : filters_.copyWith({.terminalId = terminalBox_->itemData(index).toString()}));
}
