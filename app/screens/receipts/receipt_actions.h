#pragma once

#include "screens/receipts/receipt_devices.h"
#include "screens/receipts/receipt_subject.h"
#include "services/receipts/receipt_page_format.h"

class QWidget;

// The three actions of a receipt preview. Each builds what it needs when pressed, and a
// receipt that cannot be made, printed or written says so in red; pressing again while
// one runs starts it again.
class ReceiptActions {
 public:
  // The print dialog with the job's name and the page, then the same PDF shared under
  // a safe form of that name; the sharing's outcome goes to the log only.
  static void print(QWidget* screen, const ReceiptSubject& subject, const ReceiptPageFormat& format,
                    ReceiptDevices devices);
  // The save dialog ("pdf" added to a name without it), the PDF written there, the path
  // shown and the file opened.
  static void save(QWidget* screen, const ReceiptSubject& subject, const ReceiptPageFormat& format,
                   ReceiptDevices devices);
  // The WhatsApp summary to the record's number.
  static void sendWhatsApp(QWidget* screen, const ReceiptSubject& subject, ReceiptDevices devices);
};
