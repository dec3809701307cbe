#pragma once

#include <vector>

#include <QFrame>

#include "screens/customers/order/lookups/lens_lookup.h"

class SelectorField;

// The lens picker of one eye: a titled card with a search field and its list of lens
// lines, the eye's suggested lines first, over a LensLookup.
class LensSelector final : public QFrame {
  Q_OBJECT

 public:
  LensSelector(ApiService& api, LensLookup::Inputs inputs, PickerReports<LensModel> reports, const QString& titleKey,
               QWidget* parent = nullptr);

  void setInputs(const LensLookup::Inputs& inputs) { lookup_->setInputs(inputs); }
  LensLookup* lookup() const { return lookup_; }
  SelectorField* field() const { return field_; }

 private:
  void showList();

  LensLookup* lookup_;
  SelectorField* field_;
  std::vector<LensCatalog::Row> listed_;
};
