#pragma once

#include <QFrame>

#include "screens/shop/shop_profile.h"

class QLabel;
class QPushButton;

// The top of the profile: the logo (or a shop-front glyph), the shop's name and up to
// three facts; while editing a camera button on the logo and a hint, otherwise the
// link that resets the owner's password.
class ShopIdentityCard final : public QFrame {
  Q_OBJECT

 public:
  ShopIdentityCard(const ShopProfile::Values& values, bool editing, const QString& logoFile,
                   QWidget* parent = nullptr);

  QLabel* nameLabel() const { return name_; }
  // Null when not editing.
  QPushButton* logoButton() const { return logoButton_; }
  // Null while editing.
  QPushButton* resetPasswordButton() const { return resetPassword_; }

 signals:
  void logoRequested();
  void resetPasswordRequested();

 private:
  QWidget* buildLogo(bool editing, const QString& logoFile);

  QLabel* name_;
  QPushButton* logoButton_ = nullptr;
  QPushButton* resetPassword_ = nullptr;
};
