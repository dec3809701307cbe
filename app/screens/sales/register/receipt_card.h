#pragma once

#include <functional>

#include <QString>
#include <QWidget>

#include <nlohmann/json.hpp>

class CurrencyProvider;
class QVBoxLayout;
struct ReceiptCardContent;

// The on-screen receipt of one sale of the register (ReceiptCardContent says what it
// shows and where it differs from the paper): the shop with its logo, the customer and
// voucher, the items, an order's payment history, the remarks, the paper's totals block,
// the amount paid, the counter staff and the payment method, and the buttons to close,
// print and export it. Printing and exporting make the paper receipt: the host does them.
class ReceiptCard final : public QWidget {
  Q_OBJECT

 public:
  using Json = nlohmann::ordered_json;

  struct Actions {
    std::function<void()> onClose{};
    std::function<void(const Json& sale)> onPrint{};
    std::function<void(const Json& sale)> onExport{};
  };

  ReceiptCard(Json sale, const CurrencyProvider* currency, Actions actions, QWidget* parent = nullptr);

  // Shows the card of `sale` in a dialog over `parent`'s window, its content scrolling
  // past 90 % of the screen's height; its close button closes the dialog.
  static void open(QWidget* parent, Json sale, const CurrencyProvider* currency, Actions actions);

  // The shop's logo file while it exists: named by the sanitised shop id, inside the
  // folder the shop settings keep it in; empty otherwise.
  static QString logoFile();

 private:
  void build();
  QString money(qint64 minorUnits) const;
  QWidget* header() const;
  QWidget* parties(const ReceiptCardContent& content) const;
  QWidget* items(const ReceiptCardContent& content) const;
  QWidget* history(const ReceiptCardContent& content) const;
  QWidget* totals(const ReceiptCardContent& content) const;
  QWidget* footer(const ReceiptCardContent& content) const;
  QWidget* buttons() const;

  Json sale_;
  const CurrencyProvider* currency_;
  Actions actions_;
  QVBoxLayout* column_;
};
