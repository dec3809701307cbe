/*
 * Gives a new form its dates and keeps the lists of known stock items free of repeated ids.
 */
#include "screens/customers/order/order_form_state.h"

OrderFormState OrderFormState::startingAt(const QDateTime& now) {
  OrderFormState state;
  const QString format = QString::fromLatin1(kDateTimeFormat);
  state._orderDate = now.toString(format);
  // A form opened on 05/03/2024 at 10:30 is due on 07/03/2024 at 10:30.
  state._dueDate = now.addSecs(48 * 3600).toString(format);
  return state;
}

namespace {

template <class Item>
void know(QList<Item>& items, const Item& item) {
  // Read without detaching: the item may be a reference into this very list.
  for (const Item& known : std::as_const(items)) {
    // The item already known wins, and the newer copy is not taken over.
    if (known.id == item.id) {
      return;
    }
  }
  items.append(item);
}

}  // namespace

void OrderFormState::knowFrame(const FrameModel& frame) { know(_inventoryFrames, frame); }

void OrderFormState::knowLens(const LensModel& lens) { know(_inventoryLenses, lens); }
