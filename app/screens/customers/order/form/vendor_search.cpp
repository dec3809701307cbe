/*
 * Lets the user find and choose a vendor by typing. Typing filters the vendors held in the model's
 * state into `options_`, and the list shows their names in the same order, so a clicked row is an
 * index into `options_`. A choice goes into the state as id and name, and refresh() brings the
 * state back into the field.
 */
#include "screens/customers/order/form/vendor_search.h"

#include <QEvent>
#include <QLineEdit>
#include <QListView>
#include <QStringListModel>
#include <QVBoxLayout>

#include "core/json_values.h"
#include "screens/customers/order/form/order_fields.h"
#include "screens/customers/order/order_form_model.h"
#include "screens/customers/order/order_form_rules.h"
#include "screens/customers/order/selectors/floating_dropdown.h"
#include "ui/decorated_field.h"

namespace {

constexpr int kListWidth = 350;
constexpr int kListHeight = 250;

QString textOf(const nlohmann::ordered_json& vendor, const char* name) {
  return json_values::textOrEmpty(json_values::member(vendor, name));
}

}  // namespace

VendorSearch::VendorSearch(OrderFormModel& model, QWidget* parent)
    : QWidget(parent),
      model_(model),
      field_(OrderFields::buildTextField("search_select_vendor", ui::Icon::Building)),
      names_(new QStringListModel(this)),
      list_(new QListView) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(field_);
  list_->setModel(names_);
  // The list never takes the keyboard focus, so typing can go on in the field while it is open.
  list_->setFocusPolicy(Qt::NoFocus);
  list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  dropdown_ = new FloatingDropdown(field_, list_, kListWidth, kListHeight);
  connect(input(), &QLineEdit::textEdited, this, [this] {
    // Only the first edit after a choice finds an id to drop; later ones just filter.
    if (model_.state()._selectedVendorId) {
      model_.state()._selectedVendorId.reset();
      model_.touch();
    }
    showOptions();
    dropdown_->open();
  });
  connect(list_, &QListView::clicked, this, [this](const QModelIndex& index) { choose(index.row()); });
  showOptions();
}

QLineEdit* VendorSearch::input() const { return OrderFields::lineOf(field_); }

void VendorSearch::refresh() {
  const OrderFormState& state = model_.state();
  // Text already in the field is left alone. If the id has no name among the vendors, the field
  // stays empty and a later refresh() tries again.
  if (state._selectedVendorId && input()->text().isEmpty()) {
    const QString name = OrderFormRules::vendorName(state._vendors, *state._selectedVendorId);
    if (!name.isEmpty()) {
      input()->setText(name);
    }
  }
  showOptions();
}

void VendorSearch::choose(int row) {
  if (row < 0 || row >= options_.size()) {
    return;
  }
  // A copy, because showOptions() replaces `options_` and would invalidate a reference into it.
  const Json vendor = options_.at(row);
  dropdown_->close();
  // setText() does not fire textEdited, so this does not void the choice being made.
  input()->setText(textOf(vendor, "name"));
  model_.state()._selectedVendorId = textOf(vendor, "id");
  model_.state()._vendorNameController = textOf(vendor, "name");
  model_.touch();
}

void VendorSearch::showOptions() {
  options_ = OrderFormRules::vendorOptions(model_.state()._vendors, input()->text());
  QStringList names;
  for (const Json& vendor : options_) {
    names << textOf(vendor, "name");
  }
  // Setting the list resets the model and with it the view's selection, so equal names are left in
  // place.
  if (names != names_->stringList()) {
    names_->setStringList(names);
  }
  // Room for up to six rows of 30 plus 4: three names give 94, ten give 184.
  list_->setMinimumHeight(std::min<int>(static_cast<int>(names.size()), 6) * 30 + 4);
}
