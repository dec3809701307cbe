#pragma once

#include <QString>

#include "screens/customers/register/customer_item.h"
#include "services/whatsapp/whatsapp_message.h"

// What the register's WhatsApp notices to a customer are made of.
class CustomerNotice {
 public:
  // The number a customer is messaged or called at: the WhatsApp number, else the contact number.
  static QString phoneOf(const CustomerItem& row);
  // The number in international form with the shop's country code; empty without digits.
  static QString normalisedPhone(const CustomerItem& row);
  // The shop the gateway is addressed as: the shop id, else the signed-in user's id.
  static QString gatewayShopId();
  // The template's values for the row with `balance`. The total and the advance are read
  // under the names the order and repair writers store them ("total_amount",
  // "advance_amount") and their other spellings; the due date is the stored text.
  static WhatsappMessage::Values values(const CustomerItem& row, double balance);
};
