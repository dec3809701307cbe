#include "screens/customers/order/order_form_state.h"

OrderFormState OrderFormState::startingAt(const QDateTime& now) {
  OrderFormState state;
  const QString format = QString::fromLatin1(kDateTimeFormat);
  state._orderDate = now.toString(format);
  state._dueDate = now.addSecs(48 * 3600).toString(format);
  return state;
}
