#pragma once

#include <optional>

#include <QDateTime>
#include <QList>
#include <QString>

#include <nlohmann/json.hpp>

#include "screens/inventory/models/frame_model.h"
#include "screens/inventory/models/lens_model.h"

// Everything an order form holds apart from its prescription, without widgets: each
// text is what its field shows. The members bear the names the form's code uses.
struct OrderFormState {
  using Json = nlohmann::ordered_json;

  static constexpr const char* kDateTimeFormat = "dd/MM/yyyy HH:mm";

  // A new form's state at `now`: due in 48 hours, everything else empty or at its default.
  static OrderFormState startingAt(const QDateTime& now);

  // Adds an item to the known ones unless one of its id is there already.
  void knowFrame(const FrameModel& frame);
  void knowLens(const LensModel& lens);

  // Whether the order is a list of pairs rather than the single set of pair inputs.
  bool _pairListMode() const { return !_cartItems.empty() || _editingPairIndex.has_value(); }

  int _pairInputsVersion = 0;
  QString _nameController;
  QString _whatsappController;
  QString _contactController;
  QString _ageController;
  QString _dobController;
  QString _remarksController;
  QString _totalController;
  QString _discountController;
  bool _isPercentDiscount = false;
  QString _advanceController;
  QString _balanceController;
  QString _customFrameController;
  QString _deliveryAddressController;
  QString _vendorNameController;
  QString _customLensRightController;
  QString _customLensLeftController;
  QString _doctorController;
  QString _gender = QStringLiteral("Male");
  QString _paymentType = QStringLiteral("Cash");
  QString _orderDate;
  QString _dueDate;
  QString _fulfillmentMode = QStringLiteral("Self-Collection");
  bool _isOutsourced = false;
  // The frames and lens lines the form knows: the backend's first page of each, the stored
  // order's own and every one chosen since, so that a pair edited again finds its items.
  QList<FrameModel> _inventoryFrames;
  QList<LensModel> _inventoryLenses;
  std::optional<FrameModel> _selectedFrame;
  // Cart items (see cart_item.h).
  QList<Json> _cartItems;
  QString _pairPriceController;
  // How many of the single pair were ordered: a stored order's own quantity is kept.
  int _singlePairQty = 1;
  bool _pairPriceEdited = false;
  std::optional<int> _editingPairIndex;
  std::optional<LensModel> _selectedLensRight;
  std::optional<LensModel> _selectedLensLeft;
  bool _isCustomLensRight = false;
  bool _isCustomLensLeft = false;
  bool _isCustomFrame = false;
  bool _isSaving = false;
  std::optional<QString> _serial;
  double _discountPercent = 0;
  // The tax an edited order was saved under, which its money keeps when the shop's
  // settings change later; none for a new order, taxed as the shop's settings say.
  struct SavedTax {
    double rate = 0;
    bool inclusive = false;
  };
  std::optional<SavedTax> _savedTax;
  // The choices as a stored order was loaded, for the stock adjustments of its edit.
  std::optional<FrameModel> _loadedFrame;
  std::optional<LensModel> _loadedLensRight;
  std::optional<LensModel> _loadedLensLeft;
  bool _loadedIsCustomFrame = false;
  bool _loadedIsCustomLensRight = false;
  bool _loadedIsCustomLensLeft = false;
  // Vendor rows of the vendor search, each with at least "id" and "name".
  QList<Json> _vendors;
  std::optional<QString> _selectedVendorId;
  QString _labCostController;
  QList<Json> _recentCustomers;
  bool _isInitialized = false;
};
