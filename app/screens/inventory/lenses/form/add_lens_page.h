#pragma once

#include "screens/inventory/lenses/form/lens_form_page.h"

// The lens form for adding lenses, one or a whole range.
class AddLensPage final : public LensFormPage {
  Q_OBJECT

 public:
  explicit AddLensPage(FrameServices services, QWidget* parent = nullptr)
      : LensFormPage(std::move(services), std::nullopt, parent) {}
};
