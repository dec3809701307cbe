/*
 * Offers saved customers under a name field, from a list held in memory for short texts and from a
 * backend search for longer ones. Typing and focusing both end in showOptions, which rebuilds the
 * tiles and decides whether the dropdown opens, moves or closes. Backend answers arrive later, so
 * they are checked against the current text before they are shown. Clicking a tile fills the field
 * and hands the whole record to the callback given at construction.
 */
#include "screens/sales/sale_form/sale_customer_field.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include "core/json_values.h"
#include "l10n/localizer.h"
#include "screens/customers/model/customer_form_helpers.h"
#include "screens/customers/order/selectors/floating_dropdown.h"
#include "screens/customers/order/selectors/suggestion_keys.h"
#include "screens/sales/pos_ui.h"
#include "screens/sales/sale_form/inventory_search.h"
#include "screens/sales/sale_form/sale_form_model.h"
#include "screens/sales/sale_form/sale_option_list.h"
#include "screens/sales/sale_form/sale_option_tiles.h"
#include "ui/decorated_field.h"
#include "ui/icon_label.h"

namespace {

constexpr int kCustomerOptionsWidth = 550;
constexpr int kCustomerOptionsHeight = 400;

QWidget* header() {
  auto* header = new QWidget;
  auto* row = new QHBoxLayout(header);
  row->setContentsMargins(14, 10, 14, 10);
  row->setSpacing(8);
  row->addWidget(new IconLabel(ui::Icon::History, "small", "accent"));
  auto* title = new QLabel(QStringLiteral("RECENTLY SAVED CUSTOMERS"));
  title->setProperty("role", QStringLiteral("caption"));
  title->setProperty("tone", QStringLiteral("muted"));
  row->addWidget(title, 1);
  return header;
}

}  // namespace

// The field is built around the input, so the input must stay declared before it in the class. The
// dropdown needs both the field and the option list and is therefore created in the body.
SaleCustomerField::SaleCustomerField(ApiService& api, std::function<void(const Json&)> onPicked, QWidget* parent)
    : QWidget(parent),
      api_(api),
      onPicked_(std::move(onPicked)),
      input_(new QLineEdit),
      field_(new DecoratedField(input_, PosUi::input(QString(), {.hint = l10n::text("search_saved_customer"),
                                                                 .icon = ui::Icon::User}))),
      options_(new SaleOptionList(header())),
      dropdown_(nullptr) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(field_);
  dropdown_ = new FloatingDropdown(field_, options_, kCustomerOptionsWidth, kCustomerOptionsHeight);
  connect(input_, &QLineEdit::textEdited, this, &SaleCustomerField::edited);
  input_->installEventFilter(this);
  new SuggestionKeys(input_, options_, dropdown_);
}

void SaleCustomerField::loadRecent() {
  // The answer may come after the widget is gone, so the callback goes through a guarded pointer.
  QPointer<SaleCustomerField> self(this);
  // An empty query asks for the recent customers. Until the answer arrives the recent list is
  // empty, and its arrival does not refresh a dropdown already on screen.
  QCoro::Task<QList<Json>> loading = CustomerFormHelpers::searchCustomers(api_, QString());
  QCoro::connect(std::move(loading), this, [self](const QList<Json>& found) {
    if (self) {
      self->recent_ = found;
    }
  });
}

bool SaleCustomerField::validate() {
  const bool valid = !input_->text().isEmpty();
  field_->setError(valid ? QString() : QStringLiteral("Name is required"));
  return valid;
}

// Compares trimmed text, so a space added at the end does not discard an answer.
bool SaleCustomerField::stillAsks(const QString& query) const { return input_->text().trimmed() == query; }

void SaleCustomerField::edited(const QString& text) {
  field_->setError(QString());
  const QString query = text.trimmed();
  // The length is taken after trimming: "ab " has two characters and is matched against the recent
  // list without a request.
  if (query.size() < InventorySearch::kShortestQuery) {
    showOptions(query.isEmpty() ? recent_ : SaleFormModel::matchingCustomers(recent_, query), true);
    return;
  }
  QPointer<SaleCustomerField> self(this);
  QCoro::Task<QList<Json>> searching = CustomerFormHelpers::searchCustomers(api_, query);
  QCoro::connect(std::move(searching), this, [self, query](const QList<Json>& found) {
    // Typing "anna" and then "annab" starts two searches; the answer for "anna" is dropped even if
    // it comes last.
    if (self && self->stillAsks(query)) {
      // If the user has left the field meanwhile, the answer may update an open dropdown but does
      // not open a closed one.
      self->showOptions(found, self->input_->hasFocus());
    }
  });
}

bool SaleCustomerField::eventFilter(QObject* watched, QEvent* event) {
  if (watched == input_ && event->type() == QEvent::FocusIn && input_->text().trimmed().isEmpty()) {
    showOptions(recent_, true);
  }
  // The event is passed on, so the input still handles its focus normally.
  return QWidget::eventFilter(watched, event);
}

void SaleCustomerField::showOptions(const QList<Json>& options, bool open) {
  QList<QPushButton*> rows;
  for (const Json& record : options) {
    QPushButton* tile = SaleOptionTiles::customer(record);
    connect(tile, &QPushButton::clicked, this, [this, record] {
      dropdown_->close();
      // Setting the text from code does not emit textEdited, so a pick starts no new search.
      input_->setText(json_values::textOrEmpty(json_values::member(record, "name")));
      field_->setError(QString());
      onPicked_(record);
    });
    rows << tile;
  }
  options_->setRows(rows);
  if (rows.isEmpty()) {
    dropdown_->close();
  } else if (dropdown_->isOpen()) {
    // An open dropdown is placed again because the new rows can change its size.
    dropdown_->place();
  } else if (open) {
    dropdown_->open();
  }
}
