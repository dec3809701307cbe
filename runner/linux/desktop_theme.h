#pragma once

#include <QDBusVariant>
#include <QObject>
#include <QVariant>
#include <optional>

// The desktop's light or dark preference, from the freedesktop settings portal's
// "color-scheme" where a portal runs; without one the preference stays unknown.
class DesktopTheme : public QObject {
  Q_OBJECT
 public:
  std::optional<bool> darkTitleBar() const { return darkTitleBar_; }
  // Reads the preference and follows its changes while the program runs.
  void watch();

 signals:
  void darkTitleBarChanged(std::optional<bool> dark);

 private slots:
  void onSettingChanged(const QString& nameSpace, const QString& key, const QDBusVariant& value);

 private:
  void update(const QVariant& colorScheme);

  std::optional<bool> darkTitleBar_;
  bool watching_ = false;
};
