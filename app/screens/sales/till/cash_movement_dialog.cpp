/*
 * Lets the user enter a cash movement and sends it through the actions the owner supplied. The
 * model holds the chosen kind and category, and showKind redraws the chips, the limit hint and the
 * save button from it after each choice. Saving goes from save to conclude, which closes the
 * dialog, shows an error or asks for a manager's approval. An approval leads back into save with
 * the result attached. While a request runs the busy flag blocks choices and further saves.
 */
#include "screens/sales/till/cash_movement_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "l10n/left_to_right.h"
#include "l10n/localizer.h"
#include "screens/sales/till/manager_override_dialog.h"
#include "screens/sales/till/till_chip_area.h"
#include "ui/colors.h"
#include "ui/decorated_field.h"
#include "ui/kit_button.h"

namespace {

constexpr int kKindColumns = 2;
constexpr int kCategoryColumns = 3;
// Sets the height of the note field, not a limit on its text.
constexpr int kMovementNoteLines = 3;

// Codes without an entry get the Money icon, so a kind missing from this table can still be shown.
// The table is static and built only on the first call.
ui::Icon kindIcon(const QString& kind) {
  static const QHash<QString, ui::Icon> icons{{QStringLiteral("petty_expense"), ui::Icon::ShoppingBag},
                                              {QStringLiteral("pay_in"), ui::Icon::ArrowDown},
                                              {QStringLiteral("pay_out"), ui::Icon::ArrowUp},
                                              {QStringLiteral("safe_drop"), ui::Icon::Lock},
                                              {QStringLiteral("owner_draw"), ui::Icon::Building}};
  return icons.value(kind, ui::Icon::Money);
}

ui::Icon categoryIcon(const QString& category) {
  static const QHash<QString, ui::Icon> icons{
      {QStringLiteral("tea_refreshments"), ui::Icon::Heart}, {QStringLiteral("supplies"), ui::Icon::Cube},
      {QStringLiteral("cleaning"), ui::Icon::Eraser},        {QStringLiteral("transport"), ui::Icon::Truck},
      {QStringLiteral("stationery"), ui::Icon::Pencil},      {QStringLiteral("repairs"), ui::Icon::Wrench},
      {QStringLiteral("utilities"), ui::Icon::Bolt},         {QStringLiteral("float_topup"), ui::Icon::Plus},
      {QStringLiteral("owner_injection"), ui::Icon::UserPlus}, {QStringLiteral("vendor_payment"), ui::Icon::Truck},
      {QStringLiteral("salary_advance"), ui::Icon::IdBadge}};
  // An unlisted category still gets a chip, with a plain circle as its icon.
  return icons.value(category, ui::Icon::Circle);
}

// The keys are the codes the backend knows, so they are looked up as they stand.
QString translated(const QString& key) { return Localizer::instance().text(key); }

QLabel* caption(const QString& text) {
  auto* label = new QLabel(text);
  label->setWordWrap(true);
  label->setProperty("role", QStringLiteral("caption"));
  label->setProperty("tone", QStringLiteral("muted"));
  return label;
}

}  // namespace

// The base class is initialised first, so it can still read session.actorName before the parameter
// is moved away. The model is built from the member session_ and not from the emptied parameter,
// which requires session_ to be declared before model_.
CashMovementDialog::CashMovementDialog(QString currency, PosSession session, Actions actions, QWidget* parent)
    : TillDialog(kWidth,
                 {ui::Icon::Exchange, l10n::text("pos_cash_movement_title"),
                  l10n::text("pos_cash_movement_subtitle",
                             QMap<QString, QString>{{QStringLiteral("staff"), session.actorName}})},
                 parent),
      currency_(std::move(currency)),
      session_(std::move(session)),
      actions_(std::move(actions)),
      model_(session_),
      kinds_(new TillChipArea(kKindColumns, content())),
      categories_(new TillChipArea(kCategoryColumns, content())),
      categorySection_(new QWidget(content())),
      limitHint_(new QLabel(content())) {
  setObjectName(QStringLiteral("cashMovementDialog"));
  setWindowTitle(l10n::text("pos_cash_movement_title"));
  body()->addWidget(PosUi::sectionTitle(l10n::text("pos_cash_movement_what"), ui::Icon::Exchange));
  body()->addWidget(kinds_);
  auto* categoryLayout = new QVBoxLayout(categorySection_);
  categoryLayout->setContentsMargins(0, 0, 0, 0);
  categoryLayout->addWidget(PosUi::sectionTitle(l10n::text("pos_category"), ui::Icon::Tag));
  categoryLayout->addWidget(categories_);
  body()->addWidget(categorySection_);
  body()->addWidget(buildEntries());
  limitHint_->setWordWrap(true);
  limitHint_->setProperty("tone", QStringLiteral("muted"));
  body()->addWidget(limitHint_);
  // The row is set up before showKind, which ends by adding the save button to the dialog's
  // actions.
  addActionRow(ActionSpread::Shared);
  showKind();
  amount_->setFocus();
}

QWidget* CashMovementDialog::buildEntries() {
  auto* entries = new QWidget(content());
  auto* layout = new QVBoxLayout(entries);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(8);
  auto* row = new QHBoxLayout;
  row->setSpacing(12);
  amount_ = new QLineEdit;
  amount_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  row->addWidget(new DecoratedField(amount_, PosUi::input(l10n::text("pos_amount"),
                                                         {.hint = QStringLiteral("0"),
                                                          .prefix = currency_ + QStringLiteral("  ")})),
                 1);
  note_ = new QPlainTextEdit;
  note_->setPlaceholderText(l10n::text("pos_reason_note_hint"));
  note_->setTabChangesFocus(true);
  // Three text lines plus 12 pixels for the margins: a line spacing of 16 gives a height of 60.
  note_->setFixedHeight(note_->fontMetrics().lineSpacing() * kMovementNoteLines + 12);
  connect(note_, &QPlainTextEdit::textChanged, this, [this] {
    // Setting the shortened text fires textChanged again, but the length is then at the limit, so
    // the second call does nothing. The cursor is moved to the end because setPlainText puts it
    // back at the start. Text pasted into the middle of a full note therefore pushes out
    // characters at the end.
    if (note_->toPlainText().size() > CashMovementModel::kMaxNoteLength) {
      note_->setPlainText(note_->toPlainText().left(CashMovementModel::kMaxNoteLength));
      note_->moveCursor(QTextCursor::End);
    }
  });
  row->addWidget(new DecoratedField(note_, PosUi::input(l10n::text("pos_reason_note"))), 1);
  layout->addLayout(row);
  // As many columns as there are amounts, so the chips stay on one row.
  quickAmounts_ = new TillChipArea(static_cast<int>(CashMovementModel::kQuickAmounts.size()), entries);
  QList<QWidget*> chips;
  for (const int amount : CashMovementModel::kQuickAmounts) {
    // The chip shows the formatted amount but writes bare digits, so 500 goes into the field as
    // "500". It replaces what was typed and does not add to it.
    chips << TillChipArea::chip(PosUi::whole(amount), ui::colors::ink, false, std::nullopt,
                                [this, amount] { amount_->setText(QString::number(amount)); });
  }
  quickAmounts_->fill(chips);
  layout->addWidget(quickAmounts_);
  return entries;
}

// The chosen code goes into the model first and the display is redrawn from there, so the chips
// never hold a selection of their own.
void CashMovementDialog::selectKind(const QString& code) {
  if (isBusy()) {
    return;
  }
  model_.selectKind(code);
  showKind();
}

// Rebuilds all kind and category chips instead of changing them, since another kind brings other
// categories, another accent and another limit. The amount and the note are left alone, so what
// was typed survives a change of kind.
void CashMovementDialog::showKind() {
  const CashMovementKind& selected = model_.kind();
  QList<QWidget*> tiles;
  for (const CashMovementKind& kind : model_.kinds()) {
    auto* tile = new QWidget;
    auto* layout = new QVBoxLayout(tile);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    const bool chosen = kind.code == selected.code;
    // Copied for the click handler, which runs long after this loop's reference has ended.
    const QString code = kind.code;
    // The code is part of the text key: "pay_in" looks up "pos_kind_pay_in" here and
    // "pos_kind_pay_in_hint" for the caption below. The chosen tile shows a tick in place of its
    // own icon.
    layout->addWidget(TillChipArea::chip(translated(QStringLiteral("pos_kind_") + code), kind.accent, chosen,
                                         chosen ? ui::Icon::Check : kindIcon(code), [this, code] { selectKind(code); }));
    layout->addWidget(caption(translated(QStringLiteral("pos_kind_") + code + QStringLiteral("_hint"))));
    tiles << tile;
  }
  kinds_->fill(tiles);

  QList<QWidget*> chips;
  for (const QString& category : selected.categories) {
    chips << TillChipArea::chip(translated(QStringLiteral("pos_cat_") + category), selected.accent,
                                category == model_.category(), categoryIcon(category), [this, category] {
                                  // Checked at the time of the click, because a request may have
                                  // started since the chip was made.
                                  if (!isBusy()) {
                                    model_.selectCategory(category);
                                    showKind();
                                  }
                                });
  }
  categories_->fill(chips);
  categorySection_->setVisible(model_.showsCategories());

  // Without a limit from the model the label is emptied and hidden, so a hint from the previous
  // kind does not linger.
  const std::optional<double> limit = model_.limitHint();
  limitHint_->setText(limit ? l10n::text("pos_cash_out_limit_hint",
                                         QMap<QString, QString>{{QStringLiteral("limit"),
                                                                 l10n::leftToRight(PosUi::moneyNum(currency_, *limit))}})
                            : QString());
  limitHint_->setVisible(limit.has_value());

  // The save button wears the kind's accent and icon.
  if (save_ != nullptr) {
    // Hidden at once because deleteLater waits for the event loop, and until then the old and the
    // new button would both be visible. On the first call there is no button to remove.
    save_->hide();
    save_->deleteLater();
  }
  ButtonLook look = PosUi::primaryButton(selected.accent);
  save_ = new KitButton(l10n::text("pos_save_entry"), look, kindIcon(selected.code));
  save_->setAction([this] { save(); });
  addAction(save_);
}

// A click on the button passes no approval; only askApproval passes one, after a manager has
// agreed. Both ways read the amount and the note from the fields, so a repeated save needs no
// stored copy of the entry.
void CashMovementDialog::save(std::optional<OverrideResult> approval) {
  if (isBusy()) {
    return;
  }
  const std::optional<qint64> amount = CashMovementModel::amountOf(amount_->text());
  if (!amount) {
    PosUi::snack(this, l10n::text("pos_err_amount_invalid"), true);
    return;
  }
  setBusy(true);
  const qint64 minorUnits = *amount;
  // Tying the answer to this dialog means conclude is not called once the dialog is gone. The
  // amount is captured by value, so an approval is asked for the sum that was actually sent.
  QCoro::connect(actions_.record(model_.movement(minorUnits, note_->toPlainText(), std::move(approval))), this,
                 [this, minorUnits](const TillSaveOutcome& outcome) { conclude(outcome, minorUnits); });
}

void CashMovementDialog::conclude(const TillSaveOutcome& outcome, qint64 amount) {
  // Cleared before anything else: an approval leads back into save, which returns at once while
  // the dialog is busy. After an error it lets the user correct the entry and try again.
  setBusy(false);
  if (outcome.saved()) {
    // Shown on messageTarget() and not on the dialog, which is about to close; the error below
    // stays on the dialog because that remains open.
    PosUi::snack(messageTarget(), outcome.waitingToSend ? l10n::text("pos_movement_saved_offline")
                                                        : l10n::text("pos_movement_saved"));
    accept();
    return;
  }
  // The failure is read without a test, so an outcome that is not saved must carry one.
  if (CashMovementModel::asksApproval(*outcome.failure)) {
    askApproval(*outcome.failure, amount);
    return;
  }
  PosUi::snack(this, PosUi::errorText(*outcome.failure), true);
}

// Opens the manager's dialog with the refusal as its reason. The amount arrives in hundredths and
// is handed over in whole units, so 125050 becomes 1250.5.
void CashMovementDialog::askApproval(const PosFailure& refusal, qint64 amount) {
  ManagerOverrideDialog* approval = actions_.askApproval(
      this, {.action = QStringLiteral("cash_out"),
             .reason = PosUi::errorText(refusal),
             .amount = static_cast<double>(amount) / 100.0});
  // A cancelled approval leaves the entries as they are.
  connect(approval, &ManagerOverrideDialog::answered, this, [this](const OverrideResult& result) {
    // Any answer other than an approval sends nothing, and the dialog stays open with its entries.
    if (result.approved) {
      save(result);
    }
  });
}

// Needs the save button and all three chip areas, so it may be called only after the constructor
// has run showKind.
void CashMovementDialog::setBusy(bool busy) {
  TillDialog::setBusy(busy);
  save_->setBusy(busy);
  for (TillChipArea* area : {kinds_, categories_, quickAmounts_}) {
    area->setEnabled(!busy);
  }
}
