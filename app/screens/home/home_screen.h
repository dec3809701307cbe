#pragma once

#include <QWidget>

class QLabel;

// The signed-in shop's home. Opened by name it receives no shop name or role and
// reads both from the settings store.
class HomeScreen final : public QWidget {
  Q_OBJECT

 public:
  explicit HomeScreen(QString shopName = QString(), QString role = QString(), QWidget* parent = nullptr);

  const QString& shopName() const { return shopName_; }
  const QString& role() const { return role_; }

 private:
  void retranslate();

  QString shopName_;
  QString role_;
  QLabel* welcome_;
};
