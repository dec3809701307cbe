#pragma once

#include <map>
#include <optional>

#include <QDate>
#include <QList>
#include <QString>

#include <nlohmann/json.hpp>

#include "screens/customers/order/order_form_state.h"

class EyeDataControllers;

// The order form's small rules that its fields follow, without widgets: what a field
// keeps of a typed text, the lines it shows under the amounts, the options of its
// suggestion fields and the messages a save is stopped with.
class OrderFormRules {
 public:
  using Json = nlohmann::ordered_json;

  // The fields whose check a save waits for.
  enum class Field { Name, Whatsapp, RightAxis, LeftAxis, Vendor, LabCost };
  using Errors = std::map<Field, QString>;

  // The whole years from `birth` to `today`.
  static int completedYears(const QDate& birth, const QDate& today);

  // "Discount: -200 (20.0% OFF)" while the discount percentage is above 0.
  static std::optional<QString> discountLine(const OrderFormState& state, const QString& discountWord);

  // The tax summary while tax is on: the taxable amount, the tax and the total, each
  // with two decimals, and the tax's own label with its rate.
  struct TaxLine {
    QString subtotal;
    QString taxCaption;
    QString tax;
    QString total;
  };
  static std::optional<TaxLine> taxLine(const OrderFormState& state);

  // The recent customers a text of one or two characters finds by name, telephone or serial.
  static QList<Json> localCustomers(const QList<Json>& recent, const QString& text);
  // The vendors whose name holds the text; all for an empty text.
  static QList<Json> vendorOptions(const QList<Json>& vendors, const QString& text);
  // The name of the vendor with `id` in `vendors`; empty when there is none.
  static QString vendorName(const QList<Json>& vendors, const QString& id);

  static Errors validate(const OrderFormState& state, const EyeDataControllers& eyes);
};
