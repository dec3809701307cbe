/*
 * Declares the form page's widget, its signals and the state behind it. Typed and picked texts
 * gather in one LensFormValues, while a filled `lens_` is what makes the page an edit. Editors are
 * kept in maps by name, so callers can reach one without knowing the layout. `closedWith` is the
 * signal by which an opener learns the outcome.
 */
#pragma once

#include <functional>
#include <map>
#include <optional>

#include <QPointer>
#include <QWidget>

#include "screens/inventory/frames/frame_services.h"
#include "screens/inventory/lenses/form/model/lens_form_model.h"
#include "screens/inventory/lenses/form/model/lens_range_retry.h"
#include "screens/inventory/lenses/form/model/lens_save.h"
#include "ui/icons.h"

// These types appear here only as pointers, so forward declarations are enough; code that calls
// into one must include its header itself.
class AppFormSection;
class DecoratedField;
class KitButton;
class LensSuccessOverlay;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class StockFormColumns;
class StockBanner;
class StockPageHeader;

// The page that adds lenses, one or a whole power range, or edits one lens. It tells its
// opener `closedWith(true)` after a save and leaves without a word when cancelled.
class LensFormPage : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kTwoColumnWidth = 1100;
  static constexpr int kCloseDelayMs = 1000;

  LensFormPage(FrameServices services, std::optional<LensModel> lens, QWidget* parent = nullptr);

  // Pushes a page over `context`'s navigator; `onSaved` runs when it closes with true.
  static void open(QWidget* context, FrameServices services, std::optional<LensModel> lens,
                   std::function<void()> onSaved);

  bool isEdit() const { return lens_.has_value(); }
  bool isBulk() const { return bulk_; }
  bool isSaving() const { return saving_; }
  // Hands out the live member, so a kept reference sees later edits and must not outlive the page.
  const LensFormValues& values() const { return values_; }
  void setBulk(bool bulk);
  // Picks `text` in the dropdown named `name` ("lens_sph", "lens_start_cyl", ...).
  void pick(const char* name, const QString& text);
  void setType(const QString& type);
  void toggleCoating(const QString& value);
  // `at` throws std::out_of_range for a name that was never added, so a misspelt name does not
  // come back as null. Keys are std::string and compare by content.
  QLineEdit* field(const char* name) const { return lines_.at(name); }
  QComboBox* dropdown(const char* name) const { return dropdowns_.at(name); }
  KitButton* saveButton() const { return save_; }
  LensSuccessOverlay* overlay() const { return overlay_; }
  StockPageHeader* header() const { return header_; }

  void _submitForm();
  void _submitBulkMatrix();

 signals:
  void closedWith(bool saved);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  // The pointer to member names the LensFormValues text this editor stands for, such as
  // `&LensFormValues::axis`, so one helper can serve many fields.
  QLineEdit* addLine(const char* name, QString LensFormValues::* value);
  QComboBox* addDropdown(const char* name, const QStringList& entries, QString LensFormValues::* value);
  DecoratedField* decorated(QWidget* editor, const QString& label, ui::Icon icon, const char* helperKey,
                            bool required = false);
  QWidget* buildSections();
  QWidget* buildPowerSection();
  QWidget* buildCoatings();
  QWidget* buildBottomBar();
  void placeSections(bool twoColumns);
  void placeModeSwitch();
  void refresh();
  bool checkFields();
  void setSaving(bool saving);
  // Shows what the save came to; a save that closes the page shows its overlay first.
  void tellSaveResult(const LensSave::Result& result);
  // Hides QWidget::close(), so a call without an argument on this type does not reach the base
  // version. The empty optional is a third outcome beside true and false.
  void close(std::optional<bool> saved);

  FrameServices services_;
  std::optional<LensModel> lens_;
  LensFormValues values_;
  bool bulk_ = false;
  LensRangeRetry rangeRetry_;
  bool saving_ = false;
  std::map<std::string, QLineEdit*> lines_;
  std::map<std::string, QComboBox*> dropdowns_;
  // Shares its key type with the map LensFormModel::fieldErrors returns, so an error's key also
  // finds the editor it belongs to.
  std::map<LensFormModel::Field, DecoratedField*> checked_;
  std::map<QString, QPushButton*> chips_;
  // Null until assigned, like the widget pointers below; the inline accessors return those
  // unchecked.
  QWidget* singleGrid_ = nullptr;
  QWidget* bulkGrid_ = nullptr;
  QWidget* addField_ = nullptr;
  StockPageHeader* header_ = nullptr;
  QProgressBar* progress_ = nullptr;
  StockBanner* powerBanner_ = nullptr;
  StockBanner* countBanner_ = nullptr;
  QLabel* coatingCount_ = nullptr;
  QLabel* itemsCount_ = nullptr;
  QHBoxLayout* modeRow_ = nullptr;
  QComboBox* types_ = nullptr;
  KitButton* save_ = nullptr;
  QList<AppFormSection*> sections_;
  StockFormColumns* columns_ = nullptr;
  bool twoColumns_ = false;
  LensSuccessOverlay* overlay_ = nullptr;
};
