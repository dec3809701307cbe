#pragma once

#include <QWidget>

#include "screens/customers/order/lookups/frame_lookup.h"

class SelectorField;

// The order form's frame picker: one search field with its list, over a FrameLookup.
class FrameSelector final : public QWidget {
  Q_OBJECT

 public:
  FrameSelector(ApiService& api, FrameLookup::Inputs inputs, PickerReports<FrameModel> reports,
                QWidget* parent = nullptr);

  void setInputs(const FrameLookup::Inputs& inputs) { lookup_->setInputs(inputs); }
  FrameLookup* lookup() const { return lookup_; }
  SelectorField* field() const { return field_; }

 private:
  void showList();

  FrameLookup* lookup_;
  SelectorField* field_;
  QList<FrameModel> listed_;
};
