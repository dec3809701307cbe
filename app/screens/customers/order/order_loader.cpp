/*
 * Fills the form's state and prescription from a stored order or customer record. Records come in
 * several shapes, so the pairs are first brought into one view with a single frame and lens entry,
 * or into cart items when there are two or more. Frames and lenses are then matched against the
 * stock lists in the state, which must be loaded beforehand; what finds no match becomes typed
 * text. stockIds() uses the same view and id readers to tell which items to fetch for those lists,
 * so a change to the readers affects both steps.
 */
#include "screens/customers/order/order_loader.h"

#include <cmath>

#include "core/json_decoding.h"
#include "core/json_values.h"
#include "core/order_discount.h"
#include "l10n/typed_money.h"
#include "screens/customers/model/cart_item.h"
#include "screens/customers/model/eye_data_controllers.h"
#include "screens/customers/model/money.h"
#include "screens/customers/model/prescription_pairs.h"
#include "screens/customers/order/order_totals.h"
#include "screens/inventory/models/iso_date_time.h"

namespace {

using Json = OrderLoader::Json;

// The first name present in the record wins, which lets one call read both the underscore and the
// camel-case spelling of a key.
QString textOf(const Json& record, std::initializer_list<const char*> names) {
  return json_values::textOrEmpty(json_values::firstPresent(record, names));
}

// A stored amount as its field shows it, to the minor unit; empty when there is none.
QString fieldText(const std::optional<qint64>& minorUnits) {
  return minorUnits ? TypedMoney::fieldText(*minorUnits) : QString();
}

// A stored date as the form shows it; a text that is no date stays as it was stored.
std::optional<QString> formDate(const Json& value, const char* format) {
  if (value.is_null()) {
    return std::nullopt;
  }
  const QString text = json_values::textForm(value);
  const std::optional<QDateTime> moment = IsoDateTime::parse(text);
  // A moment of 5 March 2024, 10:30 becomes "05/03/2024 10:30" in the form's format. Nothing is
  // returned only for null, which tells the caller to leave its field alone.
  return moment ? moment->toString(QString::fromLatin1(format)) : text;
}

template <class Item>
std::optional<Item> findBy(const QList<Item>& items, const auto& matches) {
  for (const Item& item : items) {
    if (matches(item)) {
      return item;
    }
  }
  return std::nullopt;
}

// References to the three state members of one eye, so loadLens serves both eyes and writes
// straight into the state. It must not outlive that state.
struct LensChoice {
  std::optional<LensModel>& selected;
  bool& custom;
  QString& customText;
};

void loadLens(const QList<LensModel>& lenses, const std::optional<QString>& id, const QString& text,
              LensChoice choice) {
  std::optional<LensModel> found;
  // An id decides alone: when it matches no known lens, the label is not tried and the lens
  // becomes custom. The word "null" counts as no id, so such a record is matched by its text.
  if (id && !id->isEmpty() && *id != QLatin1String("null")) {
    found = findBy(lenses, [&](const LensModel& lens) { return lens.id == *id; });
  } else if (!text.isEmpty()) {
    found = findBy(lenses, [&](const LensModel& lens) { return OrderLoader::lensLabel(lens) == text; });
  } else {
    // Neither id nor text: this eye has no lens, which is different from a custom one.
    choice.selected.reset();
    choice.custom = false;
    return;
  }
  choice.selected = found;
  choice.custom = !found;
  if (!found) {
    // Written only for a lens that was not found; a match leaves the custom text field as it was.
    choice.customText = text;
  }
}

}  // namespace

// The order of steps matters: the pairs are sorted out before the frame and lenses are read from
// the view, and the loaded choices are copied after both. The stock lists must already hold the
// order's items, or its frame and lenses end up as custom text.
void OrderLoader::_loadExistingData(OrderFormState& state, EyeDataControllers& eyes, const Json& record,
                                    bool isEdit) {
  state._serial = json_values::textOrEmpty(json_values::member(record, "serial"));
  state._nameController = textOf(record, {"name"});
  state._whatsappController = textOf(record, {"whatsapp_number", "whatsappNumber"});
  state._contactController = textOf(record, {"contact_number", "contactNumber"});
  state._ageController = textOf(record, {"age"});
  state._remarksController = textOf(record, {"remarks"});
  state._doctorController = textOf(record, {"referred_by_doctor"});
  loadAmounts(state, record);
  // Only an edit keeps the tax of the record; a new order made from it is taxed by the shop's
  // settings.
  state._savedTax = isEdit ? savedTax(record) : std::nullopt;
  const Json& gender = json_values::member(record, "gender");
  state._gender = gender.is_null() ? QStringLiteral("Male") : json_values::textForm(gender);
  const QString payment = textOf(record, {"payment_method", "payment_type"});
  static const QStringList kPayments{QStringLiteral("Cash"), QStringLiteral("Card"), QStringLiteral("Others")};
  // A method outside the three offered ones falls back to Cash.
  state._paymentType = kPayments.contains(payment) ? payment : QStringLiteral("Cash");
  loadDates(state, record);
  _fillCustomerSpecificData(state, eyes, record);
  const Json view = pairInputsRecord(state, record);
  loadFrame(state, view);
  loadLenses(state, view);
  // Copied once the choices are settled; taken earlier, these would hold the choices from before
  // the load.
  state._loadedFrame = state._selectedFrame;
  state._loadedIsCustomFrame = state._isCustomFrame;
  state._loadedLensRight = state._selectedLensRight;
  state._loadedIsCustomLensRight = state._isCustomLensRight;
  state._loadedLensLeft = state._selectedLensLeft;
  state._loadedIsCustomLensLeft = state._isCustomLensLeft;
  // An edited order with a stored total skips the update from inventory. A stored total of 0 is
  // still a text in the field, so only a missing total takes the other branch.
  if (isEdit && !state._totalController.isEmpty()) {
    OrderTotals::_calculateBalance(state);
  } else {
    OrderTotals::_updateTotalFromInventory(state);
  }
}

void OrderLoader::loadAmounts(OrderFormState& state, const Json& record) {
  const std::optional<qint64> storedTotal = Money::minorUnits(json_values::member(record, "total_amount"));
  const qint64 total = storedTotal.value_or(0);
  // The record keeps the amount due after the discount under "discount", so the discount itself is
  // the total less this value.
  const qint64 due = dueAfterDiscount(Money::minorUnits(json_values::member(record, "discount")), total);
  state._totalController = fieldText(storedTotal);
  if (total - due > 0) {
    state._discountController = fieldText(total - due);
    state._isPercentDiscount = false;
    // With a total of 100000 and 80000 due, the field gets the 20000 between them and the
    // percentage is 20. The discount comes back as an amount, whichever way it was typed.
    state._discountPercent = static_cast<double>(total - due) / static_cast<double>(total) * 100;
  } else {
    state._discountController.clear();
    state._discountPercent = 0;
  }
  state._advanceController =
      fieldText(Money::minorUnits(json_values::firstPresent(record, {"advance_amount", "advance"})));
  state._balanceController = fieldText(Money::minorUnits(json_values::member(record, "balance")));
}

std::optional<OrderFormState::SavedTax> OrderLoader::savedTax(const Json& record) {
  const std::optional<double> rate = json_values::number(json_values::member(record, "tax_rate"));
  // Without a usable rate no saved tax is set, and the shop's settings apply. A rate of 0 is
  // usable and means the order was saved untaxed.
  if (!rate || !std::isfinite(*rate) || *rate < 0) {
    return std::nullopt;
  }
  // Prices that held the tax left a subtotal and a tax that add up to what was due; tax
  // added on top made the subtotal what was due.
  const std::optional<qint64> total = Money::minorUnits(json_values::member(record, "total_amount"));
  const qint64 due = dueAfterDiscount(Money::minorUnits(json_values::member(record, "discount")), total.value_or(0));
  const std::optional<qint64> subtotal = Money::minorUnits(json_values::member(record, "subtotal"));
  const std::optional<qint64> tax = Money::minorUnits(json_values::member(record, "tax_amount"));
  // With 11800 due, a subtotal of 10000 and a tax of 1800 add up to it, so the prices held the
  // tax. A subtotal of 11800 with 2124 on top does not. A tax of 0 would add up either way and
  // prove nothing, so it counts as not inclusive.
  return OrderFormState::SavedTax{.rate = *rate, .inclusive = subtotal && tax && *tax > 0 && *subtotal + *tax == due};
}

void OrderLoader::loadDates(OrderFormState& state, const Json& record) {
  // A missing date leaves the one the state already has.
  if (const auto date = formDate(json_values::member(record, "date"), OrderFormState::kDateTimeFormat)) {
    state._orderDate = *date;
  }
  const Json& due = json_values::firstPresent(record, {"due_date", "dueDate"});
  if (const auto date = formDate(due, OrderFormState::kDateTimeFormat)) {
    state._dueDate = *date;
  }
}

// Returns a copy of the record whose frame and lens entries describe the single pair inputs, and
// resets the cart and the pair quantity in the state. With no pairs found, the record's own
// entries stand.
Json OrderLoader::pairInputsRecord(OrderFormState& state, const Json& record) {
  const QList<PrescriptionPair> pairs = PrescriptionPairs::fromRecord(record);
  state._cartItems.clear();
  state._singlePairQty = 1;
  // Erasing a key from JSON that is not an object throws, so any other value is replaced by an
  // empty object.
  Json view = record.is_object() ? record : Json::object();
  if (pairs.size() >= 2) {
    for (const PrescriptionPair& pair : pairs) {
      state._cartItems.append(cart_item::_cartItemFromPair(pair));
    }
    // Several pairs live in the cart, so these entries are taken out and do not fill the single
    // inputs as well.
    for (const char* key : {"frame_id", "frame_details", "lens_id", "lens_details"}) {
      view.erase(key);
    }
  } else if (pairs.size() == 1) {
    const PrescriptionPair& pair = pairs.first();
    state._singlePairQty = pair.qty;
    view["frame_id"] = pair.frameId ? Json(pair.frameId->toStdString()) : Json();
    view["frame_details"] = pair.frameDetails.toStdString();
    // Joined in the form lensIdsOf splits again: lenses 12 and 15 give "12|||15", and a left lens
    // alone gives "|||15".
    view["lens_id"] = (pair.rightLensId.value_or(QString()) + QStringLiteral("|||") +
                       pair.leftLensId.value_or(QString())).toStdString();
    // The "Right:" and "Left:" line starts are what loadLenses looks for; both places must change
    // together.
    view["lens_details"] =
        (QStringLiteral("Right: ") + pair.rightLensDetails + QStringLiteral("\nLeft: ") + pair.leftLensDetails)
            .toStdString();
  }
  return view;
}

OrderLoader::StockIds OrderLoader::stockIds(const Json& record) {
  // pairInputsRecord writes into a state, so it gets a throwaway one and the form's own is not
  // touched.
  OrderFormState scratch;
  const Json view = pairInputsRecord(scratch, record);
  StockIds ids;
  const auto add = [](QStringList& list, const std::optional<QString>& id) {
    // Each id is asked for once: frames 7, 7 and 9 give 7 and 9.
    if (id && !id->isEmpty() && *id != QLatin1String("null") && !list.contains(*id)) {
      list.append(*id);
    }
  };
  add(ids.frames, frameIdOf(view));
  const auto [right, left] = lensIdsOf(view);
  add(ids.lenses, right);
  add(ids.lenses, left);
  // An order of several pairs has had its single entries erased from the view, so its ids come
  // from the pairs here. For a single pair this adds nothing twice.
  for (const PrescriptionPair& pair : PrescriptionPairs::fromRecord(record)) {
    add(ids.frames, pair.frameId);
    add(ids.lenses, pair.rightLensId);
    add(ids.lenses, pair.leftLensId);
  }
  return ids;
}

std::optional<QString> OrderLoader::frameIdOf(const Json& view) {
  std::optional<QString> id = json_values::optionalText(json_values::member(view, "frame_id"));
  // The nested reference is read only when the direct entry has no value.
  if (!id) {
    id = json_values::optionalText(json_values::member(json_values::member(view, "frameInventoryRef"), "frameId"));
  }
  return id;
}

std::pair<std::optional<QString>, std::optional<QString>> OrderLoader::lensIdsOf(const Json& view) {
  std::optional<QString> ids = json_values::optionalText(json_values::member(view, "lens_id"));
  if (!ids) {
    ids = json_values::optionalText(json_values::member(json_values::member(view, "lensInventoryRef"), "lensId"));
  }
  const QString idText = ids.value_or(QString());
  const auto nonEmpty = [](const QString& text) { return text.isEmpty() ? std::nullopt : std::optional(text); };
  // "12|||15" gives 12 for the right eye and 15 for the left, "12|||" gives no left lens, and
  // anything after a second separator is dropped. An id without a separator belongs to the right
  // eye.
  if (const qsizetype cut = idText.indexOf(QStringLiteral("|||")); cut >= 0) {
    return {nonEmpty(idText.left(cut)), nonEmpty(idText.mid(cut + 3).split(QStringLiteral("|||")).first())};
  }
  return {nonEmpty(idText), std::nullopt};
}

void OrderLoader::loadFrame(OrderFormState& state, const Json& view) {
  const std::optional<QString> id = frameIdOf(view);
  const Json& text = json_values::firstPresent(view, {"frame_details", "frameDetails"});
  state._selectedFrame.reset();
  state._isCustomFrame = false;
  // With no frames known, a lookup could tell nothing, so the stored text decides. With frames
  // known, an id that matches none makes the frame custom.
  if (id && !id->isEmpty() && !state._inventoryFrames.empty()) {
    state._selectedFrame = findBy(state._inventoryFrames, [&](const FrameModel& frame) { return frame.id == *id; });
    state._isCustomFrame = !state._selectedFrame;
    if (state._isCustomFrame) {
      state._customFrameController = json_values::textOrEmpty(text);
    }
  } else if (!text.is_null() && !json_values::textForm(text).trimmed().isEmpty()) {
    state._isCustomFrame = true;
    state._customFrameController = json_values::textForm(text);
  }
}

void OrderLoader::loadLenses(OrderFormState& state, const Json& view) {
  const auto [right, left] = lensIdsOf(view);
  const QString text = textOf(view, {"lens_details", "lensDetails"});
  QString rightText;
  QString leftText;
  // With markers, only lines that start with one are read. A text without markers is taken whole
  // as the right lens.
  if (text.contains(QStringLiteral("Right:")) || text.contains(QStringLiteral("Left:"))) {
    for (const QString& line : text.split(QLatin1Char('\n'))) {
      if (line.startsWith(QStringLiteral("Right:"))) {
        rightText = QString(line).remove(QStringLiteral("Right:")).trimmed();
      } else if (line.startsWith(QStringLiteral("Left:"))) {
        leftText = QString(line).remove(QStringLiteral("Left:")).trimmed();
      }
    }
  } else {
    rightText = text.trimmed();
  }
  loadLens(state._inventoryLenses, right, rightText,
           {state._selectedLensRight, state._isCustomLensRight, state._customLensRightController});
  loadLens(state._inventoryLenses, left, leftText,
           {state._selectedLensLeft, state._isCustomLensLeft, state._customLensLeftController});
}

// Also run on its own for a customer record, which is why it reads the name, numbers, age, doctor
// and gender again. Texts missing from the record are cleared, not kept from before.
void OrderLoader::_fillCustomerSpecificData(OrderFormState& state, EyeDataControllers& eyes, const Json& record) {
  state._nameController = textOf(record, {"name"});
  state._whatsappController = textOf(record, {"whatsapp_number", "whatsappNumber"});
  state._contactController = textOf(record, {"contact_number", "contactNumber"});
  state._ageController = textOf(record, {"age"});
  state._doctorController = textOf(record, {"referred_by_doctor"});
  const Json& gender = json_values::member(record, "gender");
  state._gender = gender.is_null() ? QStringLiteral("Male") : json_values::textForm(gender);
  if (const auto dob = json_values::optionalText(json_values::member(record, "dob"))) {
    // Unlike the other texts, the birth date is replaced only when the stored one can be parsed.
    if (const std::optional<QDateTime> day = IsoDateTime::parse(*dob)) {
      state._dobController = day->toString(QStringLiteral("dd/MM/yyyy"));
    }
  }
  const Json& mode = json_values::member(record, "fulfillment_mode");
  state._fulfillmentMode = mode.is_null() ? QStringLiteral("Self-Collection") : json_values::textForm(mode);
  state._deliveryAddressController = textOf(record, {"delivery_address"});
  const Json& outsourced = json_values::member(record, "is_outsourced");
  // The flag may be stored as a number or a boolean, and JSON values of those two types do not
  // compare equal, so both are tested.
  state._isOutsourced = outsourced == Json(1) || outsourced == Json(true);
  state._vendorNameController = textOf(record, {"vendor_name"});
  // A record without readable eye data leaves the prescription already in the form.
  if (const std::optional<Json> eyeData = storedEyeData(record)) {
    eyes.load(*eyeData);
  }
}

std::optional<Json> OrderLoader::storedEyeData(const Json& record) {
  const Json& value = json_values::firstPresent(record, {"eye_data", "eyeData"});
  // An empty map written as text says nothing: what the form holds stays.
  if (value.is_string() && QString::fromStdString(value.get<std::string>()).trimmed() == QLatin1String("{}")) {
    return std::nullopt;
  }
  return json_values::decodedObject(value);
}

QString OrderLoader::lensLabel(const LensModel& lens) {
  // loadLens compares this label exactly with the stored lens text, such as "Brand (SPH: -1.25,
  // CYL: -0.50)". A changed format would stop stored lenses without an id from being found.
  return lens.brand.value_or(QString()) + QStringLiteral(" (SPH: ") + lens.sph + QStringLiteral(", CYL: ") +
         lens.cyl + QLatin1Char(')');
}
