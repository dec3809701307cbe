#pragma once

#include <optional>

#include <QList>
#include <QString>
#include <QWidget>

#include "screens/receipts/receipt_cards.h"
#include "screens/receipts/receipt_devices.h"
#include "screens/receipts/receipt_subject.h"
#include "services/receipts/receipt_page_format.h"

class QComboBox;
class QHBoxLayout;
class QLabel;
class QStackedWidget;
class QVBoxLayout;
class ReceiptColumns;

// The screen both receipt previews share: a dark bar with the preview's title, and
// below it a progress indicator until the record and the shop are known, then the
// paper choice and the actions over the receipt's cards, in two columns on a wide
// window. The shop, its logo and the currency are read as the frame starts.
class ReceiptFrame final : public QWidget {
  Q_OBJECT

 public:
  // From this window width the cards stand in two columns.
  static constexpr int kTwoColumnWidth = 1024;
  static constexpr int kMaxContentWidth = 1350;

  ReceiptFrame(const QString& title, ReceiptDevices devices, QWidget* parent = nullptr);

  // Widgets after the title: the serial's badge, the name.
  void addTitleExtras(const QList<QWidget*>& extras);
  // The record's serial in a green badge and "- " with its name, for the title row.
  static QList<QWidget*> serialAndName(const nlohmann::ordered_json& record);
  // The record is known: the receipt shows once the shop is.
  void showPreview(ReceiptPreview preview);
  // What later prints and saves show; the cards on screen are the preview's to change.
  void setViews(ReceiptPdfGenerator::Views views);
  // There is no record: the text in grey, and no actions.
  void showNothing(const QString& text);

  bool isShowingReceipt() const;
  bool showsTwoColumns() const;
  int selectedPaper() const { return selectedPaper_; }
  void selectPaper(int index);
  // The page of the selected paper.
  ReceiptPageFormat pageFormat() const;
  const ReceiptCards::Shop& shop() const { return shop_; }
  const QString& currency() const { return currency_; }

  void printReceipt();
  void downloadReceipt();
  void sendWhatsAppReceipt();

 signals:
  // The shop, its logo and the currency have been read.
  void shopLoaded();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void loadSources();
  void refresh();
  QWidget* buildReceipt();
  QWidget* buildToolbar();
  void placeForWidth();
  std::optional<ReceiptSubject> subject() const;

  ReceiptDevices devices_;
  QHBoxLayout* titleRow_;
  QStackedWidget* body_;
  QLabel* nothing_;
  QWidget* page_;
  QVBoxLayout* pageColumn_;
  QWidget* receipt_ = nullptr;
  ReceiptColumns* columns_ = nullptr;
  QComboBox* paper_ = nullptr;

  bool shopLoaded_ = false;
  ReceiptCards::Shop shop_;
  QString currency_ = QStringLiteral("PKR");
  std::optional<ReceiptPreview> preview_;
  int selectedPaper_;
};
