#pragma once

#include <QObject>
#include <QPointer>

#include "widgets/app_dialog.h"

#include <map>
#include <optional>

#include "screens/inventory/barcode_labels/barcode_helper.h"
#include "services/barcode/barcode_labels.h"
#include "services/barcode/label_content.h"
#include "services/barcode/label_fields.h"
#include "services/barcode/label_settings.h"

class BarcodePreview;
class DecoratedField;
class QCheckBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QWidget;

// The open label dialog: its fields, the preset chosen, and its three actions. Each
// action closes the dialog before its document is built, so what follows shows over the
// list; a size or count it refuses is named under its field and nothing happens.
class BarcodeDialog final : public QObject {
  Q_OBJECT

 public:
  BarcodeDialog(QWidget* context, BarcodeHelper::Outlets outlets, BarcodeHelper::Item item, const LabelSettings& saved);

  AppDialog* dialog() const { return dialog_; }
  QLineEdit* codeField() const { return code_; }
  QLineEdit* countField() const { return count_; }
  QLineEdit* widthField() const { return width_; }
  QLineEdit* heightField() const { return height_; }
  QCheckBox* printName() const { return printName_; }
  QCheckBox* printPrice() const { return printPrice_; }
  BarcodePreview* preview() const { return preview_; }
  int presetIndex() const { return preset_; }
  QString fieldError(LabelField field) const;

  void choosePreset(int index);
  LabelSize effectiveSize() const;

  QCoro::Task<> doSaveDb();
  QCoro::Task<> doSave();
  QCoro::Task<> doPrint();

 private:
  QWidget* body();
  void refresh();
  LabelSettings chosenSettings() const;
  // The labels the fields ask for, or nothing after naming what is refused.
  std::optional<LabelContent> checkedContent(qint64& copies);
  // Saves the code to the item and closes the dialog, saying when the save waits in the
  // outbox. Nothing when the save was refused (said in the dialog, which stays open) or
  // the page has gone.
  QCoro::Task<std::optional<WriteOutcome::Kind>> saveAndClose(QString code);

  // The labels to save or print, built once the code is saved and the dialog closed.
  struct Prepared {
    BarcodeLabels labels;
    QString code;
    QPointer<QWidget> context;
  };
  // Nothing when a field is refused, the code could not be saved or the page has gone.
  QCoro::Task<std::optional<Prepared>> prepareLabels();

  QPointer<QWidget> context_;
  BarcodeHelper::Outlets outlets_;
  BarcodeHelper::Item item_;
  int preset_;
  QPointer<AppDialog> dialog_;
  QLineEdit* code_ = nullptr;
  QLineEdit* count_ = nullptr;
  QLineEdit* width_ = nullptr;
  QLineEdit* height_ = nullptr;
  QCheckBox* printName_ = nullptr;
  QCheckBox* printPrice_ = nullptr;
  BarcodePreview* preview_ = nullptr;
  QLabel* name_ = nullptr;
  QLabel* price_ = nullptr;
  QGridLayout* chips_ = nullptr;
  QWidget* custom_ = nullptr;
  std::map<LabelField, DecoratedField*> decorated_;
};
