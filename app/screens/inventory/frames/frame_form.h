/*
 * Declares a form whose widgets are the only store of what is typed: values() reads them out on
 * demand, so no second copy has to be kept in step. frame_ decides between adding and editing, and
 * busy_ spans the time from sending a save to its outcome.
 */
#pragma once

#include <map>
#include <optional>

#include <QWidget>

#include "screens/inventory/frames/frame_services.h"
#include "screens/inventory/frames/model/frame_form_rules.h"
#include "ui/icons.h"

class AppFormSection;
class DecoratedField;
class KitButton;
class QComboBox;
class QLineEdit;
class StockFormColumns;
struct WriteOutcome;

// The form that adds a frame or edits one: five sections in two columns from 1140
// wide, checked only when saved, and the save sent now or kept for later.
class FrameForm final : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kTwoColumnWidth = 1140;

  FrameForm(FrameServices services, std::optional<FrameModel> frame, QWidget* parent = nullptr);

  bool isEdit() const { return frame_.has_value(); }
  bool isTwoColumns() const { return twoColumns_; }
  // The name must be one that was given to addLine(), such as "brandCtrl"; an unknown one throws
  // std::out_of_range.
  QLineEdit* field(const char* name) const;
  QComboBox* colourList() const { return colours_; }
  QComboBox* genderList() const { return genders_; }
  KitButton* saveButton() const { return save_; }
  KitButton* cancelButton() const { return cancel_; }
  FrameFormValues values() const;

  void _submit();

 signals:
  // The page closes: true after a save, false when cancelled.
  void finished(bool saved);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  QLineEdit* addLine(const char* name, const QString& text);
  DecoratedField* decorated(QWidget* editor, const char* labelKey, const char* hintKey, ui::Icon icon, bool required,
                            const QString& prefix = QString());
  QWidget* buildSections();
  QWidget* buildActionBar();
  void placeSections(bool twoColumns);
  void showErrors(const QMap<FrameFormRules::Field, const char*>& errors);
  void setBusy(bool busy);
  void tellSaveOutcome(const WriteOutcome& outcome);
  void syncColourList();

  FrameServices services_;
  // Empty while adding. It is not reassigned after construction, so isEdit() keeps its answer for
  // the form's whole life.
  std::optional<FrameModel> frame_;
  std::map<QString, QLineEdit*> lines_;
  std::map<FrameFormRules::Field, DecoratedField*> checked_;
  QComboBox* colours_ = nullptr;
  QComboBox* genders_ = nullptr;
  // Kept in building order, because placeSections() picks them by index.
  QList<AppFormSection*> sections_;
  StockFormColumns* columns_ = nullptr;
  // The arrangement last placed, which resizeEvent() compares with the new width.
  bool twoColumns_ = false;
  bool busy_ = false;
  KitButton* save_ = nullptr;
  KitButton* cancel_ = nullptr;
};
