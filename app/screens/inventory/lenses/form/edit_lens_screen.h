#pragma once

#include "screens/inventory/lenses/form/lens_form_page.h"

// The lens form for changing one lens, which keeps its id, barcode, sales and date added.
class EditLensScreen final : public LensFormPage {
  Q_OBJECT

 public:
  EditLensScreen(FrameServices services, LensModel lens, QWidget* parent = nullptr)
      : LensFormPage(std::move(services), std::move(lens), parent) {}
};
