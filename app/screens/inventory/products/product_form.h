#pragma once

#include <map>

#include <QWidget>

#include <nlohmann/json.hpp>

#include "screens/inventory/frames/frame_services.h"
#include "screens/inventory/products/model/product_form_rules.h"
#include "ui/icons.h"

class DecoratedField;
class KitButton;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
struct WriteOutcome;

// The full-page form on which a product is added (no map) or edited (the list's edit
// map): four sections, checks on save, and the save through the outbox. It tells its
// page when it is done.
class ProductForm final : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kMostWidth = 1080;

  ProductForm(FrameServices services, nlohmann::ordered_json map, QWidget* parent = nullptr);

  bool isEdit() const { return !map_.is_null(); }
  QLineEdit* line(const QString& name) const;
  QComboBox* categoryBox() const { return category_; }
  QPlainTextEdit* descriptionEdit() const { return description_; }
  KitButton* saveButton() const { return save_; }
  // The message under `field`, empty when there is none.
  QString errorOf(ProductFormRules::Field field) const;
  // The entries as they stand.
  ProductFormValues values() const;

  void _saveProduct();

 signals:
  // True after a save (sent or kept); false when the user left.
  void finished(bool saved);

 private:
  QLineEdit* addLine(const QString& name, const QString& text);
  DecoratedField* decorated(QWidget* editor, const char* labelKey, ui::Icon icon, bool required,
                            const QString& prefix = QString());
  QWidget* buildSections(const ProductFormValues& start);
  QWidget* buildFooter();
  void showErrors(const QMap<ProductFormRules::Field, QString>& errors);
  void setBusy(bool busy);
  void tellSaveOutcome(const WriteOutcome& outcome, bool edit);

  FrameServices services_;
  nlohmann::ordered_json map_;
  bool busy_ = false;
  std::map<QString, QLineEdit*> lines_;
  std::map<ProductFormRules::Field, DecoratedField*> checked_;
  QComboBox* category_ = nullptr;
  QPlainTextEdit* description_ = nullptr;
  KitButton* save_ = nullptr;
};
