/*
 * Feeds the drop-down under the name field from two sources and hands the picked record to the
 * form's model. A user's edit goes into the state and through recompute, which answers at once
 * from the recent customers or gives the trimmed text to backendSearch_, which calls back into
 * searchBackend. Both ways end in showOptions, which rebuilds the panel; opening the list is a
 * separate step. asked_ holds the latest text so that a late reply can be told from a current one.
 */
#include "screens/customers/order/form/customer_name_search.h"

#include <QEvent>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

#include <qcoro/qcorotask.h>

#include "core/json_values.h"
#include "screens/customers/form_helpers/customer_dropdown_panel.h"
#include "screens/customers/form_helpers/customer_form_widgets.h"
#include "screens/customers/model/customer_form_helpers.h"
#include "screens/customers/order/form/order_fields.h"
#include "screens/customers/order/order_form_model.h"
#include "screens/customers/order/order_form_rules.h"
#include "screens/customers/order/selectors/floating_dropdown.h"
#include "ui/decorated_field.h"

namespace {

constexpr int kPanelWidth = 550;
constexpr int kPanelHeight = 450;

}  // namespace

CustomerNameSearch::CustomerNameSearch(OrderFormModel& model, QWidget* parent)
    : QWidget(parent),
      model_(model),
      field_(OrderFields::buildTextField("person_name", ui::Icon::UserPlus)),
      panelHolder_(new QWidget),
      panelLayout_(new QVBoxLayout(panelHolder_)) {
  panelLayout_->setContentsMargins(0, 0, 0, 0);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(field_);
  dropdown_ = new FloatingDropdown(field_, panelHolder_, kPanelWidth, kPanelHeight);
  // textEdited fires for the user's typing but not for setText, so filling the field from refresh
  // or from a picked customer starts no search.
  connect(input(), &QLineEdit::textEdited, this, [this](const QString& text) {
    model_.state()._nameController = text;
    recompute(text);
    openWithOptions();
  });
  input()->installEventFilter(this);
}

QLineEdit* CustomerNameSearch::input() const { return OrderFields::lineOf(field_); }

// Copies the name in only when the field is empty, and clears the field only when it lacks the
// focus. If both hold different, non-empty texts, the field keeps its own.
void CustomerNameSearch::refresh() {
  const QString& name = model_.state()._nameController;
  if (input()->text().isEmpty() && !name.isEmpty()) {
    input()->setText(name);
  } else if (name.isEmpty() && !input()->text().isEmpty() && !input()->hasFocus()) {
    input()->clear();  // the form was emptied for the next order
  }
  if (input()->text().trimmed().isEmpty()) {
    showOptions(model_.state()._recentCustomers);
    // Customers that arrive while the empty field has the focus open the list.
    if (input()->hasFocus()) {
      openWithOptions();
    }
  }
}

void CustomerNameSearch::openWithOptions() {
  if (!options_.isEmpty() && !dropdown_->isOpen()) {
    dropdown_->open();
  }
}

bool CustomerNameSearch::eventFilter(QObject* watched, QEvent* event) {
  // Acts only while the field is empty, so a click into a typed name leaves its results alone. The
  // event still goes on to the line edit.
  if (watched == input() && (event->type() == QEvent::FocusIn || event->type() == QEvent::MouseButtonPress) &&
      input()->text().isEmpty() && !model_.state()._recentCustomers.isEmpty()) {
    recompute(QString());
    openWithOptions();
  }
  return QWidget::eventFilter(watched, event);
}

void CustomerNameSearch::recompute(const QString& text) {
  const QString trimmed = text.trimmed();
  // Set before the short-text branch too, so a reply to an earlier, longer text no longer matches.
  asked_ = trimmed;
  if (trimmed.size() < SettledSearch::kShortestQuery) {
    // Answered from the recent customers at once; a search still waiting is for a text gone.
    backendSearch_.cancel();
    showOptions(trimmed.isEmpty() ? model_.state()._recentCustomers
                                  : OrderFormRules::localCustomers(model_.state()._recentCustomers, trimmed));
    return;
  }
  backendSearch_.edit(trimmed);
}

void CustomerNameSearch::searchBackend(const QString& query) {
  // The reply comes later, when the widget may be gone or the text changed. If "ann" was asked and
  // the user has since typed "anna", the reply for "ann" is dropped.
  QPointer<CustomerNameSearch> self(this);
  QCoro::Task<QList<Json>> searching = CustomerFormHelpers::searchCustomers(model_.api(), query);
  QCoro::connect(std::move(searching), this, [self, query](const QList<Json>& found) {
    if (self && self->asked_ == query) {
      self->showOptions(found);
      if (self->input()->hasFocus()) {
        self->openWithOptions();
      }
    }
  });
}

void CustomerNameSearch::showOptions(const QList<Json>& options) {
  // options_ starts empty, so the count check lets a first call with an empty list still build the
  // panel.
  if (options == options_ && panelLayout_->count() > 0) {
    return;  // the panel shows these already
  }
  options_ = options;
  // takeAt hands over the layout item but not its widget, so both are deleted here.
  while (QLayoutItem* item = panelLayout_->takeAt(0)) {
    delete item->widget();
    delete item;
  }
  QPointer<CustomerNameSearch> self(this);
  panelLayout_->addWidget(CustomerFormWidgets::buildCustomerDropdown(
      [self](const Json& record) {
        if (!self) {
          return;
        }
        self->dropdown_->close();
        self->input()->setText(json_values::textOrEmpty(json_values::member(record, "name")));
        self->model_._fillCustomerSpecificData(record);
      },
      options_));
  // An empty list would only hide the fields under it and take the clicks meant for them.
  if (options_.isEmpty()) {
    dropdown_->close();
  } else if (dropdown_->isOpen()) {
    dropdown_->place();
  }
}
