#pragma once

#include <QWidget>

class QPushButton;

// The sidebar's user card: an avatar with the first letter of the role, the role over
// "Active Terminal" and the sign-out button; collapsed, the avatar over the button.
class SidebarUser final : public QWidget {
  Q_OBJECT

 public:
  SidebarUser(const QString& roleLabel, bool collapsed, QWidget* parent = nullptr);

  // The first user-perceived character of the label in upper case; "O" for none.
  static QString avatarLetter(const QString& roleLabel);

  QPushButton* signOutButton() const { return signOut_; }

 private:
  QPushButton* signOut_;
};
