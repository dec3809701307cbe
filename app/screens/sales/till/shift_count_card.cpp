/*
 * Lets the user count the drawer: a row per note with step buttons, an amount of coins, the
 * running total, the lock for a blind count and the card batch total. Edits go straight into the
 * shared model and are announced with changed(); the owner answers by calling refresh(), which
 * redraws the totals and enables or blocks the fields. Locking is only asked for here, through
 * lockAsked(), and done by the owner.
 */
#include "screens/sales/till/shift_count_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QStyle>

#include "l10n/left_to_right.h"
#include "l10n/localizer.h"
#include "screens/sales/pos_ui.h"
#include "screens/sales/till/shift_close_model.h"
#include "ui/colors.h"
#include "ui/decorated_field.h"
#include "ui/kit_button.h"

namespace {

constexpr int kCountWidth = 72;

// The hint only picks a virtual keyboard and rejects nothing, so the text may be no number at all;
// the model counts unreadable coins as nothing.
QLineEdit* amountField() {
  auto* field = new QLineEdit;
  field->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  return field;
}

}  // namespace

ShiftCountCard::ShiftCountCard(ShiftCloseModel& model, QString currency, QWidget* parent)
    : QWidget(parent), model_(model), currency_(std::move(currency)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(8);
  layout->addWidget(PosUi::sectionTitle(l10n::text("pos_count_cash"), ui::Icon::Money));
  const QList<double>& denominations = model_.denominations();
  // The index given to a row is also its place in rows_, so rows must be built in this order.
  for (int i = 0; i < denominations.size(); ++i) {
    layout->addWidget(buildRow(i, denominations.at(i)));
  }

  coins_ = amountField();
  // Filled before the signal is connected, so that restoring a locked amount does not count as an
  // edit.
  coins_->setText(model_.coinsText());
  layout->addWidget(new DecoratedField(
      coins_, PosUi::input(l10n::text("pos_coins_amount"), {.hint = QStringLiteral("0"),
                                                            .prefix = currency_ + QLatin1Char(' ')})));
  connect(coins_, &QLineEdit::textChanged, this, [this](const QString& text) {
    model_.setCoins(text);
    emit changed();
  });

  auto* countedRow = new QHBoxLayout;
  auto* countedCaption = new QLabel(l10n::text("pos_counted_cash"));
  countedCaption->setProperty("role", QStringLiteral("formHeading"));
  counted_ = new QLabel;
  counted_->setProperty("role", QStringLiteral("formHeading"));
  countedRow->addWidget(countedCaption, 1);
  countedRow->addWidget(counted_);
  auto* countedBox = new QWidget;
  countedBox->setLayout(countedRow);
  layout->addWidget(PosUi::card(countedBox, QColor::fromRgba(ui::colors::navy), QMargins(12, 8, 12, 8)));

  lock_ = new KitButton(l10n::text("pos_lock_count"), PosUi::primaryButton(ui::colors::navy), ui::Icon::Lock);
  // Locking is for good: the expected figures show and the count can no longer change.
  lock_->setAction([this] { emit lockAsked(); });
  layout->addWidget(lock_);

  // Not tied to the model: the modal reads this field when it confirms. It also stays editable
  // after the lock, as refresh() leaves it alone.
  cardBatch_ = amountField();
  layout->addWidget(new DecoratedField(
      cardBatch_, PosUi::input(l10n::text("pos_card_batch_total"),
                               {.hint = l10n::text("pos_optional"), .prefix = currency_ + QLatin1Char(' ')})));
  // Comes last because it touches the rows, the coins, the total and the lock button.
  refresh();
}

QWidget* ShiftCountCard::buildRow(int index, double denomination) {
  auto* widget = new QWidget;
  auto* row = new QHBoxLayout(widget);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);
  NoteRow note{.denomination = denomination};
  row->addWidget(PosUi::noteChip(0, denomination, index));
  note.minus = new KitButton(QString(), PosUi::outlineButton(), ui::Icon::Minus);
  // The index is captured because `note` is local to this function; step() finds the field through
  // rows_.
  note.minus->setAction([this, index] { step(index, -1); });
  note.count = new QLineEdit(model_.countText(denomination));
  note.count->setAlignment(Qt::AlignCenter);
  note.count->setPlaceholderText(QStringLiteral("0"));
  note.count->setFixedWidth(kCountWidth);
  // Digits only, so no sign can be typed, and empty text is allowed. The field owns the validator.
  note.count->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), note.count));
  connect(note.count, &QLineEdit::textChanged, this, [this, denomination](const QString& text) {
    model_.setCount(denomination, text);
    emit changed();
  });
  note.plus = new KitButton(QString(), PosUi::outlineButton(), ui::Icon::Plus);
  note.plus->setAction([this, index] { step(index, 1); });
  // One Tab per note: the count is typed, the buttons are for the mouse.
  note.minus->setFocusPolicy(Qt::NoFocus);
  note.plus->setFocusPolicy(Qt::NoFocus);
  note.total = new QLabel;
  note.total->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
  row->addWidget(note.minus);
  row->addWidget(note.count);
  row->addWidget(note.plus);
  row->addWidget(note.total, 1);
  // Appended once its pointers are set, since rows_ holds a copy.
  rows_ << note;
  return widget;
}

void ShiftCountCard::step(int row, int by) {
  QLineEdit* field = rows_.at(row).count;
  // Only the text is changed; its textChanged signal then updates the model and emits changed(),
  // just as typing does.
  field->setText(ShiftCloseModel::stepped(field->text(), by));
}

// Writes to labels and states but never to the typed texts, so it emits no changed() and cannot
// call itself in a loop.
void ShiftCountCard::refresh() {
  const bool editable = model_.countEditable();
  for (const NoteRow& row : rows_) {
    const qint64 count = ShiftCloseModel::countOf(row.count->text());
    row.count->setReadOnly(!editable);
    row.minus->setEnabled(editable && count > 0);
    row.plus->setEnabled(editable);
    // The row's total is in currency units, 3 notes of 500 giving 1500, whereas the counted cash
    // below is in paisa and goes through another formatter.
    row.total->setText(l10n::leftToRight(PosUi::moneyNum(currency_, row.denomination * static_cast<double>(count))));
    row.total->setProperty("tone", count < 1 ? QStringLiteral("muted") : QString());
    // A changed property does not restyle a widget by itself; the style has to be applied again.
    row.total->style()->polish(row.total);
  }
  coins_->setReadOnly(!editable);
  counted_->setText(l10n::leftToRight(PosUi::money(currency_, model_.countedCash())));
  // A count restored from an earlier lock is already revealed, so the button stays hidden for it.
  lock_->setVisible(model_.blind() && !model_.revealed());
}
