/*
 * Builds the fixed data that the order form's tests count on: stock items filled in from the
 * models' empty values, and a form state that takes its frames and lenses from those builders.
 * Items from one builder differ in id and price alone. Times come from one fixed moment instead of
 * the clock, and the tax goes into the settings of TaxService, outside the form state.
 */
#include "order_fixtures.h"

#include "services/settings/tax_service.h"

namespace order_fixtures {

FrameModel frame(const QString& id, double price) {
  FrameModel made = FrameModel::empty();
  made.id = id;
  made.brand = QStringLiteral("Ray-Ban");
  made.model_number = QStringLiteral("RB100");
  made.color = QStringLiteral("Black");
  made.size = QStringLiteral("52");
  made.selling_price = price;
  return made;
}

LensModel lens(const QString& id, std::optional<double> price) {
  LensModel made = LensModel::empty();
  made.id = id;
  made.brand = QStringLiteral("Zeiss");
  made.type = QStringLiteral("Single Vision");
  made.sph = QStringLiteral("-1.00");
  made.cyl = QStringLiteral("-0.50");
  made.axis = 90;
  made.price = price;
  return made;
}

QString lensText() { return QStringLiteral("Zeiss - Single Vision - (SPH: -1.00, CYL: -0.50, AXS: 90)"); }

OrderFormState singlePairOrder() {
  OrderFormState state = OrderFormState::startingAt(fixedNow());
  state._nameController = QStringLiteral(" Ali Khan ");
  state._ageController = QStringLiteral("34");
  state._dobController = QStringLiteral("05/03/1990");
  state._contactController = QStringLiteral("0300 1234567 ");
  state._whatsappController = QStringLiteral("03001234567");
  state._paymentType = QStringLiteral("Card");
  state._dueDate = QStringLiteral("07/08/2026 18:00");
  state._totalController = QStringLiteral("1000");
  state._discountController = QStringLiteral("10");
  state._isPercentDiscount = true;
  state._advanceController = QStringLiteral("300");
  state._inventoryFrames = {frame(QStringLiteral("F1"), 600), frame(QStringLiteral("F2"), 450)};
  state._inventoryLenses = {lens(QStringLiteral("L1"), 200), lens(QStringLiteral("L2"), 250)};
  // The chosen frame and right lens are the first stock items, 600 + 200 = 800, so the total of
  // 1000 above stands for a typed amount and not for the sum of the stock prices.
  state._selectedFrame = state._inventoryFrames.first();
  state._selectedLensRight = state._inventoryLenses.first();
  state._isCustomLensLeft = true;
  state._customLensLeftController = QStringLiteral(" Blue cut ");
  return state;
}

// Starts from the current values so that tax settings other than these three stay as they are.
void useTax(double rate, bool inclusive) {
  TaxSettings::Values values = TaxService::settings().values();
  values.isTaxEnabled = rate > 0;
  values.taxPercentage = rate;
  values.isTaxInclusive = inclusive;
  TaxService::settings().set(values);
}

QDateTime fixedNow() { return QDateTime(QDate(2026, 8, 5), QTime(14, 30, 45)); }

}  // namespace order_fixtures
