#pragma once

#include <optional>

#include <QMap>
#include <QString>

#include <nlohmann/json.hpp>

#include "screens/inventory/contact_lenses/model/contact_lens_form_values.h"
#include "screens/inventory/models/contact_lens_item.h"

// The contact-lens form without its widgets: what it starts from, the checks made when
// saving (the message key of each field that fails) and the body it sends.
class ContactLensFormRules {
 public:
  enum class Field { Brand, LensType, Sph, Cyl, Quantity, Price, PurchasePrice };

  // Empty for a new record; the record's values for an edited one.
  static ContactLensFormValues startingValues(const std::optional<ContactLensItemCL>& record);

  // Whether cylinder and axis apply, and whether the addition does.
  static bool showsCylinder(const ContactLensFormValues& values);
  static bool showsAddition(const ContactLensFormValues& values);

  static QMap<Field, QString> fieldErrors(const ContactLensFormValues& values);

  // The 28 keys sent. `storedBarcode` is the edited record's code ("" for a new one), so
  // an edit never wipes the code printed on the labels.
  static nlohmann::ordered_json body(const ContactLensFormValues& values, const QString& id, const QString& userId,
                                     const QString& storedBarcode);
};
