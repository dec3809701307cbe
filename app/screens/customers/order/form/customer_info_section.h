#pragma once

#include "screens/customers/order/form/order_section.h"

class CustomerNameSearch;
class DecoratedField;
class GenderToggle;
class OrderFormModel;

// The order form's first section: the customer's name with search, WhatsApp and contact
// numbers, the referring doctor, the gender, the date of birth and the age.
class CustomerInfoSection final : public QWidget {
  Q_OBJECT

 public:
  explicit CustomerInfoSection(OrderFormModel& model, QWidget* parent = nullptr);

  void refresh();
  // The date of birth picked: its text and the completed years on `today`.
  void setBirthDate(const QDate& birth, const QDate& today);

  CustomerNameSearch* name() const { return name_; }
  DecoratedField* whatsapp() const { return whatsapp_; }
  DecoratedField* dob() const { return dob_; }
  DecoratedField* age() const { return age_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void _pickDOB();

  OrderFormModel& model_;
  OrderSection* section_;
  CustomerNameSearch* name_;
  DecoratedField* whatsapp_;
  DecoratedField* contact_;
  DecoratedField* doctor_;
  GenderToggle* gender_;
  DecoratedField* dob_;
  DecoratedField* age_;
};
