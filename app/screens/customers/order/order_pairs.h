#pragma once

#include <optional>

#include <QString>

#include "screens/customers/order/floating_note.h"
#include "screens/customers/order/order_form_state.h"

// The pairs of glasses of an order: the pair inputs added to the list or written back
// over the pair being edited, a pair loaded back for editing, removed, and the order's
// total following the pairs' prices.
class OrderPairs {
 public:
  // Adds the pair inputs, or updates the pair being edited (keeping its quantity). The
  // message to show: red when no frame is chosen or typed (nothing changes then).
  static FloatingNote _addGlassesToCurrentOrder(OrderFormState& state);
  // Loads pair `index` into the inputs; an index outside the list does nothing.
  static void _editPair(OrderFormState& state, int index);
  static void _cancelEditPair(OrderFormState& state);
  // Removes pair `index`; the pair being edited keeps its place in editing.
  static void _removeGlassesFromOrder(OrderFormState& state, int index);
  static void _clearPairInputs(OrderFormState& state);
  // The total from the pairs' prices, unless the list is empty or a price is unknown.
  static void _recomputeTotalFromPairs(OrderFormState& state);

  // The text that describes one side's lens: the typed text ("Custom Lens" when blank),
  // "None" without a lens, else brand, type and powers ("OK" when the line has none).
  static QString _formatSingleLensDetail(const std::optional<LensModel>& lens, bool custom,
                                         const QString& customText);
  // The description a cart item keeps: "None" and "Custom Lens" say nothing.
  static QString lensDescription(const std::optional<LensModel>& lens, bool custom, const QString& customText);
};
