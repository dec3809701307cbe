#pragma once

#include <functional>
#include <optional>

#include <QWidget>

#include <nlohmann/json.hpp>

#include "screens/inventory/frames/frame_services.h"

class ProductForm;
class StockPageHeader;

// The page around the product form: its header and the form. It takes itself off the
// navigator when the form is done or the back arrow is pressed, and tells its opener
// true after a save.
class ProductFormPage : public QWidget {
  Q_OBJECT

 public:
  ProductForm* form() const { return form_; }
  StockPageHeader* header() const { return header_; }

  // Pushes `page` over `context`'s navigator; `onSaved` runs when it closes with true.
  static void open(QWidget* context, ProductFormPage* page, std::function<void()> onSaved);

 signals:
  void closedWith(bool saved);

 protected:
  // A null map makes the add page.
  ProductFormPage(FrameServices services, const QString& title, const QString& subtitle, nlohmann::ordered_json map,
                  QWidget* parent);

 private:
  void close(std::optional<bool> saved);

  ProductForm* form_;
  StockPageHeader* header_;
};
