/*
 * Carries out printing, saving and messaging for a receipt. Printing and saving both start with
 * build, which makes the document and its PDF bytes in memory, and both then open a dialog. Since
 * the screen may be destroyed while a dialog is open, what is needed afterwards is held in locals
 * and the screen is watched through a QPointer. The WhatsApp action builds no PDF and sends only
 * text.
 */
#include "screens/receipts/receipt_actions.h"

#include <memory>

#include <QDate>
#include <QPointer>
#include <QtDebug>

#include "core/json_values.h"
#include "file_selector/file_dialogs.h"
#include "l10n/localizer.h"
#include "printing/document_printer.h"
#include "services/documents/pdf_document_writer.h"
#include "services/export/saved_file.h"
#include "services/receipts/receipt_dates.h"
#include "services/receipts/receipt_file_name.h"
#include "services/whatsapp/launch_whatsapp.h"
#include "share/document_sharer.h"
#include "ui/floating_message.h"
#include "url_launcher/url_launcher.h"

namespace {

// Both forms of one receipt: the paged document goes to the printer, the bytes are shared or
// written to disk, so the two always come from the same build.
struct Built {
  plugins::PagedDocument document;
  QByteArray pdf;
};

// Shows the error itself when the PDF can't be written, so a caller that gets nullopt only has to
// return.
std::optional<Built> build(QWidget* screen, const ReceiptSubject& subject, const ReceiptPageFormat& format) {
  const ReceiptPdfGenerator generator = subject.generator();
  plugins::PagedDocument document = generator.buildPdf(format);
  const std::optional<QByteArray> pdf = PdfDocumentWriter::write(document, subject.customerName());
  if (!pdf) {
    FloatingMessage::show(screen, l10n::text("receipt_not_built"), FloatingMessage::Tone::Error);
    return std::nullopt;
  }
  // The document is moved only here, after the writer has read it.
  return Built{std::move(document), *pdf};
}

void share(plugins::DocumentSharer* sharer, const QByteArray& pdf, const QString& fileName,
           const ReceiptPreview& preview) {
  // A missing sharer and one that refuses the file end in the same log line; neither shows a
  // message on the screen.
  if (sharer && sharer->sharePdf(pdf, fileName)) {
    qDebug().noquote() << preview.sharedLine;
  } else {
    qDebug().noquote() << preview.shareFailedLine + QStringLiteral("the system did not take ") + fileName;
  }
}

}  // namespace

void ReceiptActions::print(QWidget* screen, const ReceiptSubject& subject, const ReceiptPageFormat& format,
                           ReceiptDevices devices) {
  const std::optional<Built> built = build(screen, subject, format);
  if (!built) {
    return;
  }
  // Taken before the dialog: the screen and its preview may be gone when it closes.
  const ReceiptPreview preview = subject.preview;
  const QString jobName = ReceiptFileName::printed(subject.customerName(), preview.printSuffix);
  // The shared name drops the last four characters of the print suffix before it is made safe.
  // chopped(4) needs a suffix of at least four characters.
  const QString sharedName = ReceiptFileName::safe(subject.customerName(), preview.printSuffix.chopped(4));
  // Becomes null if the screen is deleted while the print dialog is open.
  const QPointer<QWidget> context = screen;
  // Without a printer the outcome counts as Failed, so the user sees the same message as for a
  // failed print.
  const plugins::PrintOutcome outcome = devices.printer ? devices.printer->print(screen, jobName, built->document)
                                                        : plugins::PrintOutcome::Failed;
  if (outcome == plugins::PrintOutcome::Failed) {
    if (context) {
      FloatingMessage::show(context, l10n::text("receipt_not_printed"), FloatingMessage::Tone::Error);
    }
    return;
  }
  // Any outcome other than Failed gets here. Sharing uses only locals and the log, so it goes
  // ahead even when the screen is gone.
  share(devices.sharer, built->pdf, sharedName, preview);
}

void ReceiptActions::save(QWidget* screen, const ReceiptSubject& subject, const ReceiptPageFormat& format,
                          ReceiptDevices devices) {
  const std::optional<Built> built = build(screen, subject, format);
  if (!built) {
    return;
  }
  // The record's own date goes into the suggested file name; today's date is passed along with it
  // to fileDay.
  const QString storedDate = json_values::textOrEmpty(json_values::member(subject.preview.record, "date"));
  const QString suggested = ReceiptFileName::suggested(subject.customerName(), subject.preview.saveInfix,
                                                       ReceiptDates::fileDay(storedDate, QDate::currentDate()));
  const QPointer<QWidget> context = screen;
  const std::optional<QString> chosen =
      devices.fileDialogs ? devices.fileDialogs->saveFile(screen, {.title = l10n::text("download_receipt"),
                                                                   .suggestedName = suggested,
                                                                   .nameFilters = {QStringLiteral("PDF (*.pdf)")},
                                                                   .defaultSuffix = QStringLiteral("pdf")})
                          : std::nullopt;
  if (!chosen) {
    return;
  }
  // The suffix is settled again on the chosen path, since the user may have typed a name without
  // it. Writing comes before the check of the screen, so a chosen file is still written if the
  // screen closed meanwhile.
  const ExportResult written = SavedFile::write(ReceiptFileName::withPdfSuffix(*chosen), built->pdf);
  // Without the screen there is nowhere to show the result, and the file is not opened either.
  if (!context) {
    return;
  }
  if (!written.isWritten()) {
    qWarning().noquote() << "Receipt not written:" << written.error();
    FloatingMessage::show(context, l10n::text("receipt_not_saved"), FloatingMessage::Tone::Error);
    return;
  }
  FloatingMessage::show(context, QStringLiteral("Receipt saved to: ") + written.path(), FloatingMessage::Tone::Success);
  // The receipt is already saved at this point, so a failure to open it is only logged and the
  // success message stays.
  if (!devices.urlLauncher || !devices.urlLauncher->openFile(written.path())) {
    qWarning().noquote() << QStringLiteral("Error opening receipt PDF: nothing opens ") + written.path();
  }
}

void ReceiptActions::sendWhatsApp(QWidget* screen, const ReceiptSubject& subject, ReceiptDevices devices) {
  // Checked before the message is composed: without a number there is nobody to send to.
  const QString phone = ReceiptWhatsAppText::phone(subject.preview.record);
  if (phone.isEmpty()) {
    FloatingMessage::show(screen, l10n::text("no_whatsapp_phone"), FloatingMessage::Tone::Error);
    return;
  }
  const QString message =
      ReceiptWhatsAppText::message(subject.preview.whatsapp(subject.shop.name, subject.currency));
  const WhatsappLaunch outcome = launchWhatsApp(devices.urlLauncher, phone, message);
  // The outcome picks the error text, so different failures can be explained differently.
  if (outcome != WhatsappLaunch::Opened) {
    FloatingMessage::show(screen, launchWhatsAppErrorText(outcome), FloatingMessage::Tone::Error);
  }
}
