/*
 * Runs the label dialog of one item. The constructor makes the editors, body() lays them out and
 * connects them, and refresh() brings preview, captions and preset chips in line after a change.
 * doSave() and doPrint() go through prepareLabels(), which checks the fields and then calls
 * saveAndClose(); doSaveDb() calls that directly. The wait for the save can outlast the dialog and
 * this object, so the actions copy what they need first and afterwards work from locals and
 * QPointers.
 */
#include "screens/inventory/barcode_labels/barcode_dialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "file_selector/file_dialogs.h"
#include "l10n/localizer.h"
#include "platform/settings_store.h"
#include "printing/document_printer.h"
#include "screens/inventory/barcode_labels/barcode_preview.h"
#include "services/barcode/barcode_labels.h"
#include "services/barcode/label_preset.h"
#include "services/export/safe_file_name.h"
#include "services/export/saved_file.h"
#include "services/inventory/generated_barcode.h"
#include "ui/colors.h"
#include "ui/decorated_field.h"
#include "ui/elided_label.h"
#include "ui/floating_message.h"
#include "ui/kit_button.h"
#include "widgets/app_buttons.h"
#include "widgets/app_dialog.h"
#include "widgets/app_input.h"

namespace {

// The validator holds back typed characters other than digits, and also matches empty text, so the
// field can be cleared. It does not filter text set from code, so an item's code with letters
// still appears. Without digitsOnly there is just a hint to the on-screen keyboard.
QLineEdit* numberField(const QString& text, const QString& objectName, bool digitsOnly, QWidget* parent) {
  auto* field = new QLineEdit(text, parent);
  field->setObjectName(objectName);
  if (digitsOnly) {
    field->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), field));
    field->setInputMethodHints(Qt::ImhDigitsOnly);
  } else {
    field->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  }
  return field;
}

}  // namespace

BarcodeDialog::BarcodeDialog(QWidget* context, BarcodeHelper::Outlets outlets, BarcodeHelper::Item item,
                             const LabelSettings& saved)
    : QObject(context),
      context_(context),
      outlets_(outlets),
      item_(std::move(item)),
      preset_(LabelPreset::indexFor(saved.size)) {
  // body() lays out and connects these, so they must exist before it runs. Filling them ahead of
  // the connections keeps refresh() from running while preview_ and the other widgets are still
  // null.
  code_ = numberField(item_.code, QStringLiteral("barcodeCode"), true, nullptr);
  count_ = numberField(QStringLiteral("1"), QStringLiteral("labelCount"), true, nullptr);
  width_ = numberField(LabelFields::millimetres(saved.size.width), QStringLiteral("labelWidth"), false, nullptr);
  height_ = numberField(LabelFields::millimetres(saved.size.height), QStringLiteral("labelHeight"), false, nullptr);
  printName_ = new QCheckBox(l10n::text("print_name"));
  printName_->setChecked(saved.printName);
  printPrice_ = new QCheckBox(l10n::text("print_price"));
  printPrice_->setChecked(saved.printPrice);

  // Turns a member coroutine into a click handler. QCoro starts a task at the call and lets it run
  // on after the Task object is destroyed, so the click returns at the first wait.
  const auto action = [this](QCoro::Task<> (BarcodeDialog::*run)()) {
    return [this, run] { QCoro::Task<> running = (this->*run)(); };
  };
  KitButton* close = AppButtons::secondary(BarcodeHelper::_tr("close", QStringLiteral("Close")),
                                           [this] { dialog_->reject(); });
  KitButton* save = AppButtons::secondary(BarcodeHelper::_tr("save", QStringLiteral("Save")),
                                          action(&BarcodeDialog::doSaveDb), {.icon = ui::Icon::Check});
  KitButton* pdf = AppButtons::secondary(l10n::text("save_pdf_btn"), action(&BarcodeDialog::doSave),
                                         {.icon = ui::Icon::FileText});
  KitButton* print = AppButtons::primary(l10n::text("print_labels_btn"), action(&BarcodeDialog::doPrint),
                                         {.icon = ui::Icon::Print});
  dialog_ = new AppDialog({.title = BarcodeHelper::_tr("barcode_generator_title", QStringLiteral("Barcode Generator")),
                           .icon = ui::Icon::Barcode,
                           .color = ui::colors::ink,
                           .child = body(),
                           .actions = {close, save, pdf, print},
                           .maxWidth = 560},
                          context);
  dialog_->setObjectName(QStringLiteral("barcodeDialog"));
  dialog_->setAttribute(Qt::WA_DeleteOnClose);
  // As a child of the page this object would otherwise stay until the page goes; tied to the
  // dialog's end, it is deleted soon after it.
  connect(dialog_, &QObject::destroyed, this, &QObject::deleteLater);
  refresh();
}

QWidget* BarcodeDialog::body() {
  auto* content = new QWidget;
  auto* layout = new QVBoxLayout(content);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(12);
  preview_ = new BarcodePreview(content);
  layout->addWidget(preview_);
  name_ = new ElidedLabel(item_.displayName, 1, content);
  name_->setAlignment(Qt::AlignCenter);
  layout->addWidget(name_);
  price_ = new QLabel(l10n::text("barcode_price_label", {item_.currencySymbol, QString::number(item_.price, 'f', 2)}),
                      content);
  price_->setAlignment(Qt::AlignCenter);
  layout->addWidget(price_);
  auto* switches = new QHBoxLayout;
  switches->addWidget(printName_);
  switches->addWidget(printPrice_);
  switches->addStretch(1);
  layout->addLayout(switches);
  for (QCheckBox* box : {printName_, printPrice_}) {
    connect(box, &QCheckBox::toggled, this, [this] { refresh(); });
  }
  // Files the wrapped editor in decorated_ under its field, where checkedContent() puts a refusal
  // and fieldError() reads it. A change of text clears the refusal of that field alone.
  const auto decorate = [this](LabelField field, QLineEdit* editor, const char* caption, const QString& hint) {
    decorated_[field] = new DecoratedField(editor, AppInput::deco(Localizer::instance().text(QString::fromLatin1(caption)),
                                                                  std::nullopt, {.hint = hint}));
    connect(editor, &QLineEdit::textChanged, this, [this, field] {
      decorated_[field]->setError(QString());
      refresh();
    });
    return decorated_[field];
  };
  auto* entries = new QHBoxLayout;
  entries->addWidget(decorate(LabelField::Code, code_, "barcode_text_label", l10n::text("barcode_text_hint")), 2);
  entries->addWidget(decorate(LabelField::Count, count_, "print_quantity_label", l10n::text("labels_count_hint")), 1);
  layout->addLayout(entries);
  auto* sizeCaption = new QLabel(l10n::text("label_size"), content);
  sizeCaption->setProperty("role", QStringLiteral("caption"));
  layout->addWidget(sizeCaption);
  chips_ = new QGridLayout;
  chips_->setSpacing(6);
  layout->addLayout(chips_);
  custom_ = new QWidget(content);
  auto* customLayout = new QVBoxLayout(custom_);
  customLayout->setContentsMargins(0, 0, 0, 0);
  auto* sizes = new QHBoxLayout;
  sizes->addWidget(decorate(LabelField::Width, width_, "width_mm", QStringLiteral("e.g. 50")));
  sizes->addWidget(decorate(LabelField::Height, height_, "height_mm", QStringLiteral("e.g. 15")));
  customLayout->addLayout(sizes);
  auto* note = new QLabel(l10n::text("label_size_hint"), custom_);
  note->setWordWrap(true);
  note->setProperty("tone", QStringLiteral("muted"));
  customLayout->addWidget(note);
  layout->addWidget(custom_);
  return content;
}

void BarcodeDialog::refresh() {
  preview_->setCode(code_->text());
  name_->setVisible(printName_->isChecked());
  price_->setVisible(printPrice_->isChecked());
  while (QLayoutItem* item = chips_->takeAt(0)) {
    delete item->widget();
    delete item;
  }
  // The chosen preset is the primary button: with preset_ 5, chip 5 is primary and sits at row 5 /
  // 4 = 1, column 5 % 4 = 1.
  for (int index = 0; index < int(LabelPreset::all().size()); ++index) {
    const QString label = QString::fromUtf8(LabelPreset::all()[std::size_t(index)].label);
    auto choose = [this, index] { choosePreset(index); };
    KitButton* chip = index == preset_ ? AppButtons::primary(label, choose) : AppButtons::secondary(label, choose);
    chip->setObjectName(QStringLiteral("labelPreset%1").arg(index));
    // Four to a row, so that the eight sizes fit the dialog's width.
    chips_->addWidget(chip, index / 4, index % 4);
  }
  custom_->setVisible(preset_ == LabelPreset::kCustom);
}

// The index must be a position in LabelPreset::all(), as operator[] does not check it. preset_
// changes first because setText() emits textChanged, which already runs refresh(); the closing
// refresh() covers Custom and sizes the fields already hold. Choosing Custom leaves the fields
// alone, so it starts from the size last set.
void BarcodeDialog::choosePreset(int index) {
  preset_ = index;
  if (index != LabelPreset::kCustom) {
    const LabelSize size = LabelPreset::all()[std::size_t(index)].size;
    width_->setText(LabelFields::millimetres(size.width));
    height_->setText(LabelFields::millimetres(size.height));
  }
  refresh();
}

LabelSize BarcodeDialog::effectiveSize() const {
  return LabelFields::effectiveSize(preset_, width_->text(), height_->text());
}

QString BarcodeDialog::fieldError(LabelField field) const { return decorated_.at(field)->error(); }

LabelSettings BarcodeDialog::chosenSettings() const {
  return {.size = effectiveSize(), .printName = printName_->isChecked(), .printPrice = printPrice_->isChecked()};
}

QCoro::Task<std::optional<WriteOutcome::Kind>> BarcodeDialog::saveAndClose(QString code) {
  const QPointer<BarcodeDialog> self(this);
  // An item without a save function keeps this outcome, so its dialog closes as after a successful
  // save and labels can still be made.
  WriteOutcome outcome = WriteOutcome::sent();
  if (item_.save) {
    QCoro::Task<WriteOutcome> saving = item_.save(code);
    outcome = co_await std::move(saving);
  }
  // The dialog goes first and this object only on a later turn of the event loop: the
  // answer may come in between.
  if (!self || !dialog_) {
    co_return std::nullopt;
  }
  // A refusal leaves the dialog open with the reason shown over it, so that another code can be
  // tried.
  if (outcome.kind == WriteOutcome::Kind::Refused) {
    const QString reason = GeneratedBarcode::isTaken(outcome) ? l10n::text("barcode_taken") : outcome.message;
    FloatingMessage::show(dialog_, l10n::text("barcode_not_saved", {reason}), FloatingMessage::Tone::Error);
    co_return std::nullopt;
  }
  // This sets off the dialog's deletion, but this object goes by deleteLater(), so context_ can
  // still be read until control returns to the event loop.
  dialog_->accept();
  if (!context_) {
    co_return std::nullopt;
  }
  // Said here once for the three actions, which is why doSaveDb() announces Sent alone.
  if (outcome.kind == WriteOutcome::Kind::Kept) {
    FloatingMessage::show(context_, l10n::text("saved_offline_success"), FloatingMessage::Tone::Warning);
  }
  co_return outcome.kind;
}

// Builds the labels as a trial and hands back the content alone; prepareLabels() builds them again
// once the code is saved. copies is set even when the result is empty.
std::optional<LabelContent> BarcodeDialog::checkedContent(qint64& copies) {
  copies = LabelFields::copies(count_->text());
  const LabelContent content{.code = code_->text().trimmed(),
                             .currencySymbol = item_.currencySymbol,
                             .displayName = item_.displayName,
                             .price = item_.price,
                             .printName = printName_->isChecked(),
                             .printPrice = printPrice_->isChecked()};
  std::variant<BarcodeLabels, QList<LabelRefusal>> labels = BarcodeLabels::build(content, effectiveSize(), copies);
  if (const auto* refused = std::get_if<QList<LabelRefusal>>(&labels)) {
    // The whole list is marked in one pass. A field named here must have gone through decorate()
    // in body(), or the lookup adds a null entry.
    for (const LabelRefusal& refusal : *refused) {
      decorated_[refusal.field]->setError(Localizer::instance().text(QString::fromLatin1(refusal.messageKey)));
    }
    return std::nullopt;
  }
  return content;
}

// Saves the code without checking size or count, so a refused size does not stand in the way. A
// blank code ends it silently.
QCoro::Task<> BarcodeDialog::doSaveDb() {
  const QString code = code_->text().trimmed();
  if (code.isEmpty()) {
    co_return;
  }
  // Stored before the wait, while the switches can still be read; a refused save does not undo it.
  chosenSettings().saveSwitches(SettingsStore::instance());
  const QPointer<QWidget> context = context_;
  QCoro::Task<std::optional<WriteOutcome::Kind>> closing = saveAndClose(code);
  // An empty result compares unequal to Sent, so a refusal or a vanished page brings no success
  // message.
  if (co_await std::move(closing) == WriteOutcome::Kind::Sent && context) {
    FloatingMessage::show(context, l10n::text("barcode_saved_success"), FloatingMessage::Tone::Success);
  }
}

QCoro::Task<std::optional<BarcodeDialog::Prepared>> BarcodeDialog::prepareLabels() {
  qint64 copies = 0;
  const std::optional<LabelContent> content = code_->text().trimmed().isEmpty() ? std::nullopt : checkedContent(copies);
  if (!content) {
    co_return std::nullopt;
  }
  // Content, copies and size are fixed before the wait, while the editors can still be read.
  const LabelSize size = effectiveSize();
  chosenSettings().saveAll(SettingsStore::instance());
  const QPointer<QWidget> context = context_;
  QCoro::Task<std::optional<WriteOutcome::Kind>> closing = saveAndClose(content->code);
  // Kept counts as success too: labels are made even while the code waits in the outbox.
  if (!co_await std::move(closing) || !context) {
    co_return std::nullopt;
  }
  // std::get relies on checkedContent() having built labels from the same content, size and
  // copies; it throws if the variant holds refusals instead.
  co_return Prepared{std::get<BarcodeLabels>(BarcodeLabels::build(*content, size, copies)), content->code, context};
}

// By the time a file is asked for, the code is saved and the dialog closed, so cancelling there
// drops the PDF but not the code.
QCoro::Task<> BarcodeDialog::doSave() {
  // Taken before the wait: the dialog's closing deletes this object meanwhile.
  const BarcodeHelper::Outlets outlets = outlets_;
  QCoro::Task<std::optional<Prepared>> preparing = prepareLabels();
  const std::optional<Prepared> prepared = co_await std::move(preparing);
  if (!prepared) {
    co_return;
  }
  const QPointer<QWidget> context = prepared->context;
  const std::optional<QByteArray> pdf = prepared->labels.pdf();
  const QString suggested = SafeFileName::clean(QStringLiteral("Barcode-") + prepared->code + QStringLiteral(".pdf"),
                                                QStringLiteral("Barcode.pdf"));
  const std::optional<QString> path =
      outlets.fileDialogs ? outlets.fileDialogs->saveFile(
                                context, {.suggestedName = suggested, .nameFilters = {QStringLiteral("PDF (*.pdf)")}})
                          : std::nullopt;
  if (!path) {
    FloatingMessage::show(context, l10n::text("barcode_saved_db_cancelled"), FloatingMessage::Tone::Warning);
    co_return;
  }
  // A PDF that could not be made is reported like a failed write, and only after a path was
  // chosen.
  const ExportResult written = pdf ? SavedFile::write(*path, *pdf) : ExportResult::failed(QStringLiteral("no PDF"));
  if (written.isWritten()) {
    FloatingMessage::show(context, l10n::text("pdf_saved_to", {written.path()}), FloatingMessage::Tone::Success);
  } else {
    FloatingMessage::show(context, written.error(), FloatingMessage::Tone::Error);
  }
}

QCoro::Task<> BarcodeDialog::doPrint() {
  // Taken before the wait: the dialog's closing deletes this object meanwhile.
  const BarcodeHelper::Outlets outlets = outlets_;
  QCoro::Task<std::optional<Prepared>> preparing = prepareLabels();
  const std::optional<Prepared> prepared = co_await std::move(preparing);
  if (!prepared) {
    co_return;
  }
  // The printer is tested first, so a missing one is reported as a failure and not dereferenced.
  // Print outcomes other than Failed end without a message.
  if (!outlets.printer || prepared->labels.print(*outlets.printer, prepared->context) == plugins::PrintOutcome::Failed) {
    FloatingMessage::show(prepared->context, l10n::text("labels_not_printed"), FloatingMessage::Tone::Error);
  }
}
