#pragma once

#include <QMap>
#include <QWidget>

#include "screens/shop/shop_profile.h"
#include "ui/icons.h"

class DecoratedField;
class QBoxLayout;
class QPlainTextEdit;
class ShopIdentityCard;

// The profile tab: the identity card, the business card beside (or above) the card of
// the order-receipt message, and while editing the bar that saves or discards. The
// fields take input only while editing; the page builds the tab anew when that changes.
class ShopProfileTab final : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kSideBySideWidth = 900;

  struct Params {
    ShopProfile::Values values{};
    QString receiptTemplate{};
    bool editing = false;
    QString logoFile{};
  };

  explicit ShopProfileTab(const Params& params, QWidget* parent = nullptr);

  ShopProfile::Values values() const;
  QString receiptTemplate() const;
  // Shows each message under its field and clears the others.
  void showErrors(const QMap<ShopProfile::Field, QString>& errors);
  DecoratedField* field(ShopProfile::Field which) const { return fields_.value(which); }
  ShopIdentityCard* identityCard() const { return identity_; }

 signals:
  void saveRequested();
  void discardRequested();
  void logoRequested();
  void resetPasswordRequested();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  DecoratedField* addField(ShopProfile::Field which, const QString& label, ui::Icon icon, const QString& text,
                           Qt::InputMethodHints keyboard);
  QWidget* buildBusinessCard(const ShopProfile::Values& values);
  QWidget* buildMessageCard(const QString& receiptTemplate);
  QWidget* buildEditBar();

  bool editing_;
  QMap<ShopProfile::Field, DecoratedField*> fields_;
  QPlainTextEdit* template_ = nullptr;
  ShopIdentityCard* identity_;
  QBoxLayout* cards_ = nullptr;
};
