/*
 * Shows the outbox's dead letters as a column of text blocks in a dialog. open() reads the
 * letters, turns each into a RefusedRecord for the current language and hands the list to the
 * dialog as its child. The constructor puts a rule and a block() for each record under an
 * introductory line.
 */
#include "screens/dashboard/refused_records_list.h"

#include <QLabel>
#include <QVBoxLayout>

#include "l10n/left_to_right.h"
#include "l10n/localizer.h"
#include "services/outbox/offline_queue.h"
#include "ui/colors.h"
#include "widgets/app_dialog.h"

namespace {

constexpr double kDialogWidth = 560;

// The label starts without a parent; adding it to a widget's layout gives it one. Its text can be
// selected with the mouse, so a reason can be copied.
QLabel* wrapped(const QString& text, const char* role, const char* tone) {
  auto* label = new QLabel(text);
  label->setWordWrap(true);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  label->setProperty("role", QLatin1String(role));
  label->setProperty("tone", QLatin1String(tone));
  return label;
}

QFrame* rule() {
  auto* line = new QFrame;
  line->setProperty("kind", QStringLiteral("rule"));
  return line;
}

}  // namespace

RefusedRecordsList::RefusedRecordsList(const QList<RefusedRecord>& records, QWidget* parent)
    : QWidget(parent), records_(records) {
  setObjectName(QStringLiteral("refusedRecordsList"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);
  column->addWidget(wrapped(l10n::text("refused_records_desc"), "caption", "muted"));
  for (const RefusedRecord& record : records_) {
    column->addWidget(rule());
    column->addWidget(block(record));
  }
  column->addStretch(1);  // the records at the top of a taller dialog, not spread over it
}

// Appends to reasons_ on each call, so it must run once per record and in order for reasonLabels()
// to match records(). The caller has to put the returned widget in a layout, which gives it a
// parent.
QWidget* RefusedRecordsList::block(const RefusedRecord& record) {
  auto* block = new QWidget;
  auto* column = new QVBoxLayout(block);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(2);
  column->addWidget(wrapped(record.what, "label", "ink"));
  // The request is an address: it reads left to right in every language.
  const QString request = l10n::leftToRight(record.request);
  // Without a time the separator goes too, leaving the request alone.
  column->addWidget(
      wrapped(record.when.isEmpty() ? request : request + QStringLiteral("  ·  ") + record.when, "small", "muted"));
  auto* reason = wrapped(record.reason, "small", "danger");
  column->addWidget(reason);
  reasons_.append(reason);
  return block;
}

AppDialog* RefusedRecordsList::open(QWidget* context) {
  // Follows the app's language rather than the system's, so the dates match the text around them.
  const QLocale locale(Localizer::instance().currentLanguage());
  QList<RefusedRecord> records;
  // The list is a snapshot: a letter added while the dialog is open appears only when it is opened
  // again.
  for (const OfflineQueue::Json& letter : OfflineQueue::deadLetters()) {
    records.append(RefusedRecord::fromLetter(letter, locale));
  }
  auto* dialog = new AppDialog({.title = l10n::text("refused_records_title"),
                                .icon = ui::Icon::Warning,
                                .color = ui::colors::warning,
                                .child = new RefusedRecordsList(records),
                                .maxWidth = kDialogWidth},
                               context);
  dialog->setObjectName(QStringLiteral("refusedRecordsDialog"));
  // Closing destroys the dialog and the list in it, so a caller must not use the returned pointer
  // after that.
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->open();
  return dialog;
}
