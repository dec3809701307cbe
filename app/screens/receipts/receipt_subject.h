#pragma once

#include <functional>
#include <optional>

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include "services/receipts/receipt_pdf_generator.h"
#include "services/receipts/receipt_whatsapp_text.h"

class QWidget;

// What a receipt preview hands its frame: the record and what differs between an
// order's receipt and a repair job's.
struct ReceiptPreview {
  nlohmann::ordered_json record;
  // After the name in the print job's name ("_repair_receipt.pdf").
  QString printSuffix;
  // Between the name and the day in the saved file's name ("_repair_receipt_").
  QString saveInfix;
  ReceiptPdfGenerator::Views views;
  // Logged once the printed receipt was shared, and before the reason it was not.
  QString sharedLine;
  QString shareFailedLine;
  std::function<ReceiptWhatsAppText::Pieces(const QString& shopName, const QString& currency)> whatsapp;
  // Controls after the paper choice in the toolbar (the order's eye examination switch).
  std::function<QList<QWidget*>()> toolbarExtras{};
  // The cards under the shop and order card, and the money card, for the currency.
  std::function<QList<QWidget*>(const QString& currency)> detailCards;
  std::function<QWidget*(const QString& currency)> moneyCard;
  // The terms card's notes, translated.
  QStringList notes;
};

// The record with the shop as the preview shows it: what the actions print, save and send.
struct ReceiptSubject {
  const ReceiptPreview& preview;
  ReceiptPdfGenerator::Shop shop;
  QString logoFile;  // empty: no logo
  QString currency;

  ReceiptPdfGenerator generator() const;
  // The logo file's bytes while it exists; nothing otherwise.
  std::optional<QByteArray> logoBytes() const;
  QString customerName() const;
};
