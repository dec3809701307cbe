#pragma once

#include <QWidget>

class QLabel;

// The signed-in shop's home, for the shop name and role it is opened with.
class HomeScreen final : public QWidget {
  Q_OBJECT

 public:
  HomeScreen(QString shopName, QString role, QWidget* parent = nullptr);

  const QString& shopName() const { return shopName_; }
  const QString& role() const { return role_; }

 private:
  void retranslate();

  QString shopName_;
  QString role_;
  QLabel* welcome_;
};
