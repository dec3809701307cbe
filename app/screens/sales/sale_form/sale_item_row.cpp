/*
 * Ties one row of widgets to one row of the form's model, named by its id. What the cashier types
 * goes to the model's setters, and the model's signals bring the fields, the error and the line
 * total back in step. Text in the search field also starts a stock search and, when long enough, a
 * barcode lookup; both run at once and answer later, and an answer is dropped when the row is gone
 * or its text has changed. A chosen option and a found barcode both end in the model's pick, so
 * the row keeps no item of its own.
 */
#include "screens/sales/sale_form/sale_item_row.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpressionValidator>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include "core/json_values.h"
#include "l10n/left_to_right.h"
#include "l10n/localizer.h"
#include "l10n/typed_money.h"
#include "screens/customers/order/selectors/floating_dropdown.h"
#include "screens/customers/order/selectors/suggestion_keys.h"
#include "screens/sales/pos_ui.h"
#include "screens/sales/sale_form/inventory_search.h"
#include "screens/sales/sale_form/sale_form_model.h"
#include "screens/sales/sale_form/sale_option_list.h"
#include "screens/sales/sale_form/sale_option_tiles.h"
#include "screens/state/currency_provider.h"
#include "services/feedback/feedback_helper.h"
#include "services/inventory/barcode_service.h"
#include "ui/colors.h"
#include "ui/decorated_field.h"
#include "ui/kit_button.h"
#include "widgets/app_buttons.h"

namespace {

using Json = nlohmann::ordered_json;

constexpr int kItemOptionsWidth = 750;
constexpr int kItemOptionsHeight = 400;

// The validator is the editor's child and goes with it. Under the price pattern "12", "12." and
// "12.5" can be typed, while a minus sign or a leading point is refused at the keystroke.
QLineEdit* numberEditor(const char* pattern) {
  auto* editor = new QLineEdit;
  editor->setValidator(new QRegularExpressionValidator(QRegularExpression(QString::fromLatin1(pattern)), editor));
  editor->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  return editor;
}

// QLineEdit::setText moves the cursor to the end even when the text is the same. Typing a 5
// between the digits of "12" gives "152"; when the model hands "152" back, skipping the call
// leaves the cursor behind the 5.
void setTextKeepingCursor(QLineEdit* field, const QString& text) {
  if (field->text() != text) {
    field->setText(text);
  }
}

}  // namespace

// The buttons pass the row's id, not a position, so a click reaches the right row after others
// were removed. The model is held by reference and must outlive this widget.
SaleItemRow::SaleItemRow(SaleFormModel& model, int rowId, SaleFormServices services, QWidget* parent)
    : QWidget(parent),
      model_(model),
      rowId_(rowId),
      services_(services),
      search_(new QLineEdit),
      searchBox_(new DecoratedField(
          search_, PosUi::input(QString(), {.hint = l10n::text("search_product_placeholder"),
                                            .icon = ui::Icon::Barcode}))),
      quantity_(new QLineEdit),
      price_(numberEditor("^\\d+\\.?\\d*")),
      total_(new QLabel),
      minus_(AppButtons::rowIcon(ui::Icon::Minus, ui::colors::muted, [this] { model_.stepDown(rowId_); },
                                 QStringLiteral("-"))),
      plus_(AppButtons::rowIcon(ui::Icon::Plus, ui::colors::accent, [this] { model_.stepUp(rowId_); },
                                QStringLiteral("+"))),
      bin_(AppButtons::rowIcon(ui::Icon::Trash, ui::colors::danger, [this] { model_.removeRow(rowId_); },
                               l10n::text("delete"))),
      options_(new SaleOptionList),
      dropdown_(nullptr) {
  minus_->setFocusPolicy(Qt::NoFocus);
  plus_->setFocusPolicy(Qt::NoFocus);
  quantity_->setAlignment(Qt::AlignCenter);
  quantity_->setInputMethodHints(Qt::ImhDigitsOnly);
  price_->setPlaceholderText(QStringLiteral("0.00"));
  total_->setProperty("role", QStringLiteral("label"));
  total_->setProperty("tone", QStringLiteral("ink"));
  total_->setAlignment(Qt::AlignCenter);
  auto* priceBox = new DecoratedField(price_, PosUi::input(QString(), {.hint = QStringLiteral("0.00"),
                                                                     .icon = ui::Icon::Money}));
  auto* stepper = new QHBoxLayout;
  stepper->setSpacing(4);
  stepper->addWidget(minus_);
  stepper->addWidget(quantity_, 1);
  stepper->addWidget(plus_);

  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(10);
  layout->addWidget(searchBox_, 5);
  layout->addLayout(stepper, 2);
  layout->addWidget(priceBox, 2);
  total_->setFixedWidth(kTotalWidth);
  layout->addWidget(total_);
  layout->addWidget(bin_);

  dropdown_ = new FloatingDropdown(searchBox_, options_, kItemOptionsWidth, kItemOptionsHeight);
  // textEdited fires for the user's typing but not for setText. With textChanged, refresh() would
  // send the model's own text back to it, and the name filled in by a pick would start a new
  // search.
  connect(search_, &QLineEdit::textEdited, this, &SaleItemRow::searchEdited);
  new SuggestionKeys(search_, options_, dropdown_);
  connect(quantity_, &QLineEdit::textEdited, this, [this](const QString& text) { model_.setQuantity(rowId_, text); });
  connect(price_, &QLineEdit::textEdited, this, [this](const QString& text) { model_.setPrice(rowId_, text); });
  // Each row hears of changes to the others too, so the id is compared before anything is redrawn.
  connect(&model_, &SaleFormModel::rowChanged, this, [this](int id) {
    if (id == rowId_) {
      refresh();
    }
  });
  connect(&model_, &SaleFormModel::totalsChanged, this, &SaleItemRow::refreshTotal);
  // A new currency redraws the line total only; tiles already in the list keep the symbol they
  // were built with.
  if (services_.currency != nullptr) {
    connect(services_.currency, &CurrencyProvider::currencyChanged, this, &SaleItemRow::refreshTotal);
  }
  // The signals tell only of later changes, so the first fill is done by hand.
  refresh();
}

QList<QWidget*> SaleItemRow::tabStops() const { return {search_, quantity_, price_, bin_}; }

// Copies the model's row into the fields. If the model no longer has the row, the widgets stay as
// they are. An unmarked row passes an empty error text, which takes back an earlier message.
void SaleItemRow::refresh() {
  const SaleRow* row = model_.row(rowId_);
  if (row == nullptr) {
    return;
  }
  setTextKeepingCursor(search_, row->name);
  setTextKeepingCursor(quantity_, row->quantity);
  setTextKeepingCursor(price_, row->price);
  searchBox_->setError(row->mark == SaleRow::Mark::Incomplete ? l10n::text("sale_item_incomplete")
                       : row->mark == SaleRow::Mark::TooLarge ? l10n::text("sale_line_too_large")
                                                              : QString());
  refreshTotal();
}

QString SaleItemRow::symbol() const {
  return services_.currency ? services_.currency->currency() : CurrencyProvider::kDefaultSymbol;
}

// A line whose total has no value is shown as zero.
void SaleItemRow::refreshTotal() {
  if (const SaleRow* row = model_.row(rowId_)) {
    total_->setText(l10n::leftToRight(PosUi::money(symbol(), SaleFormModel::lineTotal(*row).value_or(0))));
  }
}

// Queries are trimmed before they are sent, so the field is trimmed here too: after asking for
// "milk", a field with "milk " still takes the answer, while "milky" does not.
bool SaleItemRow::stillAsks(const QString& query) const { return search_->text().trimmed() == query; }

// The model gets the text as typed, the lookups get it trimmed. The two length checks are
// independent, so one text can start both. A scanner typing "12345678" starts barcode lookups at
// six, seven and eight characters, and only the answer for the full code still matches the field.
void SaleItemRow::searchEdited(const QString& text) {
  model_.setName(rowId_, text);
  const QString query = text.trimmed();
  if (query.size() >= kShortestBarcode) {
    lookUpBarcode(query);
  }
  if (query.size() >= InventorySearch::kShortestQuery) {
    searchStock(query);
  } else {
    // An empty list closes the dropdown, so options for the longer text don't stay in view.
    showOptions({});
  }
}

void SaleItemRow::searchStock(const QString& query) {
  QPointer<SaleItemRow> self(this);
  QCoro::Task<QList<Json>> searching = InventorySearch::search(services_.api, query);
  // The answer may come after the row was deleted, hence the QPointer. An empty result also goes
  // to showOptions, which then closes the list.
  QCoro::connect(std::move(searching), this, [self, query](const QList<Json>& found) {
    if (self && self->stillAsks(query)) {
      self->showOptions(found);
    }
  });
}

void SaleItemRow::lookUpBarcode(const QString& code) {
  QPointer<SaleItemRow> self(this);
  QCoro::Task<std::optional<BarcodeSearchResult>> looking =
      BarcodeService::fetchUniversalItemByBarcode(services_.api, code);
  QCoro::connect(std::move(looking), this, [self, code](const std::optional<BarcodeSearchResult>& found) {
    // The lookup of a prefix of what a scanner went on typing is not this row's item.
    if (!self || !found || !self->stillAsks(code)) {
      return;
    }
    // The stock search for the same text may have opened the list already. One that answers later
    // is dropped by stillAsks, once the item's name has replaced the code in the field.
    self->dropdown_->close();
    // The price comes in currency units and is turned into minor units, then into field text; one
    // that can't be converted goes in as zero.
    const qint64 price = TypedMoney::fromUnits(found->price).value_or(0);
    self->model_.pick(self->rowId_, {found->id, found->type, found->name, SaleFormModel::fieldText(price)});
    FeedbackHelper::success(self->services_.audio);
  });
}

void SaleItemRow::showOptions(const QList<Json>& options) {
  QList<QPushButton*> rows;
  for (const Json& option : options) {
    QPushButton* tile = SaleOptionTiles::inventory(option, symbol());
    // The option is captured by value because the list it comes from is gone by the time of the
    // click.
    connect(tile, &QPushButton::clicked, this, [this, option] { pick(option); });
    rows << tile;
  }
  // The rows go in first, since place() and open() size the panel by them. The previous tiles are
  // deleted here.
  options_->setRows(rows);
  if (rows.isEmpty()) {
    dropdown_->close();
  } else if (dropdown_->isOpen()) {
    dropdown_->place();
  } else {
    dropdown_->open();
  }
}

// Fills the gaps of a stock record before the model sees it: display_name gives way to name when
// empty, and a missing kind counts as "product". The price is passed on as the record's text,
// unlike the barcode path, which converts a number.
void SaleItemRow::pick(const Json& option) {
  dropdown_->close();
  const QString kind = json_values::textOrEmpty(json_values::member(option, "inventory_type"));
  QString name = json_values::textOrEmpty(json_values::member(option, "display_name"));
  if (name.isEmpty()) {
    name = json_values::textOrEmpty(json_values::member(option, "name"));
  }
  model_.pick(rowId_, {json_values::textOrEmpty(json_values::member(option, "id")),
                       kind.isEmpty() ? QStringLiteral("product") : kind, name,
                       json_values::textOrEmpty(json_values::member(option, "display_price"))});
}
