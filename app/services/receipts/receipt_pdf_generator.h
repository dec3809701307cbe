#pragma once

#include <optional>

#include <QByteArray>
#include <QDate>
#include <QImage>
#include <QString>

#include <nlohmann/json.hpp>

#include "printing/document_printer.h"
#include "services/documents/qr_symbol.h"
#include "services/receipts/receipt_money.h"
#include "services/receipts/receipt_page_format.h"

class ReceiptPdfParts;
struct ReceiptLayoutStyle;

// The customer's receipt of a prescription order or a repair job, painted the same way
// on a PDF writer and a printer. The page chooses the layout (ReceiptLayoutStyle), whose
// margins replace the page's own: on a roll the receipt runs down the page, which is as
// long as the receipt; on a sheet it stands in a box 90 mm wide, centred, and a receipt
// taller than the sheet goes on in the same box on further sheets. The amounts follow
// ReceiptMoney, the QR code ReceiptQrCode, under the shop's tax settings.
class ReceiptPdfGenerator {
 public:
  struct Shop {
    QString name;
    QString address;
    QString phone;
  };
  struct Views {
    bool prescription = false;
    bool eyeExamination = false;  // only together with prescription
  };

  ReceiptPdfGenerator(nlohmann::ordered_json record, Shop shop, const std::optional<QByteArray>& logoPng,
                      QString currency, Views views);

  plugins::PagedDocument buildPdf(const ReceiptPageFormat& format) const;
  // The pages as PDF bytes; nothing when they could not be painted.
  std::optional<QByteArray> pdf(const ReceiptPageFormat& format) const;

  // A stored date in local time, "dd/MM/yyyy hh:mm AM" or "dd/MM/yyyy"; empty for none.
  // A text that is no date stands as it is (date only: up to its first blank).
  static QString formatDateForDisplay(const QString& value, bool withTime);

 private:
  // What the layout shows that is worked out once per document.
  struct Figures {
    QString delivery;
    QString date;
    bool overdue = false;
    ReceiptMoney money;
    std::optional<QrSymbol> qrCode;
  };

  QString recordText(const char* key) const;
  // Whether the day a delivery text starts with lies before `today`.
  static bool isOverdue(const QString& delivery, const QDate& today);
  // Who served the customer; never an e-mail address.
  QString staffName() const;
  QString genderAndAge() const;
  Figures figures() const;
  QString title() const;

  void layOut(const ReceiptPdfParts& parts, const Figures& figures) const;
  void layOutHeader(const ReceiptPdfParts& parts, const Figures& figures) const;
  void layOutCustomer(const ReceiptPdfParts& parts) const;
  void layOutMoney(const ReceiptPdfParts& parts, const ReceiptMoney& money) const;
  void layOutFooter(const ReceiptPdfParts& parts, const Figures& figures) const;

  nlohmann::ordered_json record_;
  Shop shop_;
  QImage logo_;
  QString currency_;
  Views views_;
};
