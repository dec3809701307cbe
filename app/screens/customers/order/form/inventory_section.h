#pragma once

#include <optional>

#include <QList>
#include <QWidget>

#include <nlohmann/json.hpp>

#include "screens/customers/model/eye_data.h"
#include "screens/customers/order/lookups/frame_lookup.h"
#include "screens/customers/order/lookups/lens_lookup.h"
#include "screens/customers/order/order_form_state.h"

class DecoratedField;
class FrameSelector;
class KitButton;
class LensSelector;
class OrderFormModel;
class QLabel;
class QVBoxLayout;

// The glasses of the order: the frame picker, a lens picker per eye (made anew whenever
// the pair inputs start over), the pair's price with its add, update and cancel buttons,
// the pairs already in the order, and the remarks.
class InventorySection final : public QWidget {
  Q_OBJECT

 public:
  explicit InventorySection(OrderFormModel& model, QWidget* parent = nullptr);

  void refresh();
  // The eyes' powers changed: the lens pickers learn them.
  void showPowers();

  FrameSelector* frameSelector() const { return frame_; }
  LensSelector* rightLens() const { return right_; }
  LensSelector* leftLens() const { return left_; }
  DecoratedField* pairPrice() const { return price_; }
  KitButton* addPair() const { return add_; }

 public:
  // One eye's members of the form's state.
  struct LensSide {
    std::optional<LensModel> OrderFormState::* selected;
    bool OrderFormState::* custom;
    QString OrderFormState::* text;
    EyeData::Section eye;
  };

 private:

  void buildSelectors();
  FrameLookup::Inputs frameInputs() const;
  LensLookup::Inputs lensInputs(const LensSide& side) const;
  PickerReports<LensModel> lensReports(const LensSide& side);
  // The beep a scanned match gives.
  std::function<void()> scanSignal() const;
  void showPairs();

  OrderFormModel& model_;
  QVBoxLayout* pickers_;
  FrameSelector* frame_ = nullptr;
  LensSelector* right_ = nullptr;
  LensSelector* left_ = nullptr;
  QWidget* pickerHolder_ = nullptr;
  int version_ = -1;
  DecoratedField* price_;
  KitButton* add_;
  KitButton* update_;
  KitButton* cancel_;
  QWidget* pairs_;
  QLabel* pairsCount_;
  QVBoxLayout* pairRows_;
  QList<nlohmann::ordered_json> shownPairs_;
  std::optional<int> shownEditing_;
  DecoratedField* remarks_;
};
