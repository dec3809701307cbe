/*
 * Empties the form state in place, field by field, so a field not named here carries over into the
 * next order.
 */
#include "screens/customers/order/order_reset.h"

#include "screens/customers/model/eye_data_controllers.h"
#include "screens/customers/order/order_pairs.h"

void OrderReset::apply(OrderFormState& state, EyeDataControllers& eyes) {
  for (QString* text : {&state._nameController, &state._whatsappController, &state._contactController,
                        &state._ageController, &state._dobController, &state._remarksController,
                        &state._totalController, &state._discountController, &state._advanceController,
                        &state._balanceController, &state._customFrameController,
                        &state._customLensRightController, &state._customLensLeftController,
                        &state._doctorController, &state._deliveryAddressController, &state._vendorNameController}) {
    text->clear();
  }
  state._isPercentDiscount = false;
  state._fulfillmentMode = QStringLiteral("Self-Collection");
  state._isOutsourced = false;
  state._discountPercent = 0;
  state._savedTax.reset();
  eyes.reset();
  state._cartItems.clear();
  // An index left set would make the next OrderSaver::submit() call _addGlassesToCurrentOrder()
  // before it reads the form, although the pairs it belonged to are gone.
  state._editingPairIndex.reset();
  state._singlePairQty = 1;
  OrderPairs::_clearPairInputs(state);
}
