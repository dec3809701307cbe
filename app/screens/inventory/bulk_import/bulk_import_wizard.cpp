/*
 * Leads a spreadsheet import from the template to the report. open() shows the three steps; its
 * buttons start downloadTemplateSheet() or selectFile(), which uploads through executeBulkImport()
 * and opens the report, from where the failed rows can be sent again. No object keeps state
 * between the steps: page, category and callbacks travel in arguments and lambda captures. The
 * page may close during a wait, so it is held in a QPointer and tested before anything more is
 * shown over it.
 */
#include "screens/inventory/bulk_import/bulk_import_wizard.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include "core/app_config.h"
#include "file_selector/file_dialogs.h"
#include "l10n/localizer.h"
#include "platform/settings_keys.h"
#include "platform/settings_store.h"
#include "screens/inventory/bulk_import/import_report_dialog.h"
#include "services/inventory/bulk_import_service.h"
#include "ui/colors.h"
#include "ui/floating_message.h"
#include "ui/kit_button.h"
#include "widgets/app_buttons.h"
#include "widgets/app_dialog.h"
#include "widgets/app_pill.h"

namespace {

QLabel* text(const QString& content, const char* role) {
  auto* label = new QLabel(content);
  label->setWordWrap(true);
  label->setProperty("role", QString::fromLatin1(role));
  return label;
}

QUrl backend() { return AppConfig::apiBaseUrl(); }

}  // namespace

// A null control, as in step 2, leaves the words the full width beside the number. A control that
// is given becomes a child of the row through its layout.
QWidget* BulkImportWizard::step(const QString& number, QRgb color, const QString& title, const QString& description,
                                QWidget* control) {
  auto* row = new QWidget;
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 4, 0, 4);
  layout->setSpacing(12);
  layout->addWidget(new AppPill(number, color), 0, Qt::AlignTop);
  auto* words = new QVBoxLayout;
  words->setSpacing(2);
  words->addWidget(text(title, "subheading"));
  words->addWidget(text(description, "caption"));
  words->addStretch(1);
  layout->addLayout(words, 1);
  if (control) {
    layout->addWidget(control, 0, Qt::AlignVCenter);
  }
  return row;
}

AppDialog* BulkImportWizard::open(QWidget* context, plugins::FileDialogs* dialogs, ImportLook look,
                                  std::function<void()> afterImport) {
  // The buttons are made before the dialog they close, so their handlers share this holder, which
  // is filled further down. The QPointer inside turns null when the dialog is deleted.
  auto dialog = std::make_shared<QPointer<AppDialog>>();
  const QPointer<QWidget> caller(context);
  // Downloading leaves the wizard open, so the user can go on to step 3 afterwards.
  KitButton* download = AppButtons::secondary(
      l10n::text("download_btn"),
      [caller, dialogs, category = look.category] {
        if (caller) {
          QCoro::Task<> downloading = downloadTemplateSheet(caller, dialogs, category);
        }
      },
      {.icon = ui::Icon::Download});
  download->setObjectName(QStringLiteral("downloadTemplate"));
  // The wizard closes first, so the file dialog and the messages belong to the page and not to a
  // dialog on its way out. The task runs on after its local Task object is gone, as QCoro does not
  // cancel it.
  KitButton* select = AppButtons::primary(
      l10n::text("select_file_btn"),
      [dialog, caller, dialogs, look, afterImport] {
        (*dialog)->accept();
        if (caller) {
          QCoro::Task<> importing = selectFile(caller, dialogs, look, afterImport);
        }
      },
      {.color = look.selectColor, .icon = ui::Icon::Upload});
  select->setObjectName(QStringLiteral("selectImportFile"));
  auto* body = new QWidget;
  auto* layout = new QVBoxLayout(body);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(step(QStringLiteral("1"), ui::colors::accent, l10n::text("step_1_title_wizard"),
                         l10n::text("step_1_desc_wizard"), download));
  layout->addWidget(step(QStringLiteral("2"), ui::colors::warning, l10n::text("step_2_title_wizard"),
                         l10n::text("step_2_desc_wizard"), nullptr));
  layout->addWidget(step(QStringLiteral("3"), ui::colors::success, l10n::text("step_3_title_wizard"),
                         l10n::text("step_3_desc_wizard"), select));
  layout->addStretch(1);
  KitButton* cancel = AppButtons::secondary(l10n::text("cancel"), [dialog] { (*dialog)->reject(); });
  *dialog = new AppDialog({.title = l10n::text("import_module_title", {look.category.toUpper()}),
                           .subtitle = l10n::text("wizard_intro_desc"),
                           .icon = ui::Icon::Copy,
                           .color = ui::colors::accent,
                           .child = body,
                           .actions = {cancel},
                           .maxWidth = double(look.wizardWidth)},
                          context);
  (*dialog)->setObjectName(QStringLiteral("bulkImportWizard"));
  (*dialog)->setAttribute(Qt::WA_DeleteOnClose);
  (*dialog)->open();
  return *dialog;
}

// One round of the import; the report's callback starts another with the failed rows. That round
// goes through executeBulkImport() again and so asks for the file once more, which lets the user
// pick a corrected one.
QCoro::Task<> BulkImportWizard::selectFile(QWidget* context, plugins::FileDialogs* dialogs, ImportLook look,
                                           std::function<void()> afterImport, QList<int> rows) {
  const QPointer<QWidget> caller(context);
  QCoro::Task<std::optional<nlohmann::ordered_json>> importing =
      executeBulkImport(context, dialogs, look.category, std::move(rows));
  const std::optional<nlohmann::ordered_json> answer = co_await std::move(importing);
  // No answer means the choice was cancelled or the upload failed, and executeBulkImport() has
  // already shown the failure.
  if (!answer || !caller) {
    co_return;
  }
  // Runs before the report opens, so the page can catch up behind it. It needs an answer, not an
  // import free of failed rows, and it runs again after each further round that brings one.
  if (afterImport) {
    afterImport();
  }
  ImportReportDialog::open(caller, look, *answer, [caller, dialogs, look, afterImport](QList<int> failed) {
    if (caller) {
      QCoro::Task<> importing = selectFile(caller, dialogs, look, afterImport, std::move(failed));
    }
  });
}

QCoro::Task<> BulkImportWizard::downloadTemplateSheet(QWidget* context, plugins::FileDialogs* dialogs,
                                                      QString category) {
  const QPointer<QWidget> caller(context);
  // Without file dialogs this ends like a cancelled choice, with no message.
  const std::optional<QString> folder = dialogs ? dialogs->chooseFolder(context) : std::nullopt;
  if (!folder) {
    co_return;
  }
  FloatingMessage::show(context, QStringLiteral("📥 Downloading live formatted template file..."),
                        FloatingMessage::Tone::Plain, 4000);
  QCoro::Task<BulkImportService::Download> downloading =
      BulkImportService::downloadTemplate(backend(), category, *folder);
  const BulkImportService::Download download = co_await std::move(downloading);
  // Logged before the page is tested, so the technical error is kept even when nobody is left to
  // see a message. The user gets a plain text instead of it.
  if (!download.saved) {
    qDebug().noquote() << QStringLiteral("Template Download Error: ") + download.error;
  }
  if (!caller) {
    co_return;
  }
  if (download.saved) {
    FloatingMessage::show(caller, QStringLiteral("✅ Template saved successfully: ") + download.path,
                          FloatingMessage::Tone::Success);
  } else {
    showFriendlyError(caller, QStringLiteral("Could not download the template. Please check if your internet is "
                                             "working."));
  }
}

// Gives the server's answer, or nothing after a cancelled choice or a failed upload. The rows are
// passed on to the upload as they came; selectFile() fills them with the failed ones when the
// report asks for another round.
QCoro::Task<std::optional<nlohmann::ordered_json>> BulkImportWizard::executeBulkImport(QWidget* context,
                                                                                       plugins::FileDialogs* dialogs,
                                                                                       QString category,
                                                                                       QList<int> rows) {
  const QPointer<QWidget> caller(context);
  const QStringList files =
      dialogs ? dialogs->openFiles(context, {QStringLiteral("Excel (*.xlsx *.xls)")}, false) : QStringList();
  if (files.isEmpty()) {
    co_return std::nullopt;
  }
  // The upload's user id is the stored shop id. A missing setting does not stop the import; an
  // empty string is sent on in its place.
  const QString userId = SettingsStore::instance().get(keys::shopId).value_or(QString());
  FloatingMessage::show(context, QStringLiteral("⚡ Processing and verifying your spreadsheet rows..."),
                        FloatingMessage::Tone::Plain, 4000);
  QCoro::Task<BulkImportService::Upload> uploading =
      BulkImportService::upload(backend(), category, files.first(), userId, std::move(rows));
  const BulkImportService::Upload upload = co_await std::move(uploading);
  // The notice is shown here because the caller gets only the empty answer and could not tell a
  // failure from a cancelled choice.
  if (!upload.answer && caller) {
    showFriendlyError(caller, upload.notice);
  }
  // Returned even when the page has gone; selectFile() tests its own pointer before using it.
  co_return upload.answer;
}

// Opens the notice and returns at once, without waiting for it to be dismissed. The dismiss button
// reaches its dialog through a shared holder, as in open(), because it too is made first. Both
// calls in the import and download paths test the page beforehand.
AppDialog* BulkImportWizard::showFriendlyError(QWidget* context, const QString& message) {
  auto dialog = std::make_shared<QPointer<AppDialog>>();
  KitButton* dismiss = AppButtons::secondary(QStringLiteral("Dismiss"), [dialog] { (*dialog)->accept(); });
  *dialog = new AppDialog({.title = QStringLiteral("Notice"),
                           .icon = ui::Icon::InfoCircle,
                           .color = ui::colors::accent,
                           .child = text(message, "reading"),
                           .actions = {dismiss},
                           .maxWidth = 460},
                          context);
  (*dialog)->setObjectName(QStringLiteral("importNotice"));
  (*dialog)->setAttribute(Qt::WA_DeleteOnClose);
  (*dialog)->open();
  return *dialog;
}
