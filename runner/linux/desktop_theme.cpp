/*
 * Follows the desktop portal's color scheme over the session bus. watch() subscribes to changes
 * and then sends one read; a successful reply and each matching signal end in update(), which
 * stores the answer and emits it.
 */
#include "desktop_theme.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>

#include "theme_preference.h"

namespace {
const QString kPortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kSettingsInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString kAppearance = QStringLiteral("org.freedesktop.appearance");
const QString kColorScheme = QStringLiteral("color-scheme");

// The portal wraps the value in one or two variants depending on its version.
QVariant unwrap(QVariant value) {
  // A value that is not wrapped passes through unchanged.
  while (value.canConvert<QDBusVariant>()) {
    value = value.value<QDBusVariant>().variant();
  }
  return value;
}
}  // namespace

void DesktopTheme::watch() {
  if (watching_) {
    return;
  }
  // Set before the bus is checked, so a later call does not retry a missing session bus.
  watching_ = true;
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) {
    return;
  }
  // Subscribing before the read leaves no gap in which a change could be missed. The slot is found
  // by its text, so its name and parameter types must match the declaration.
  bus.connect(kPortalService, kPortalPath, kSettingsInterface, QStringLiteral("SettingChanged"), this,
              SLOT(onSettingChanged(QString, QString, QDBusVariant)));
  QDBusMessage read = QDBusMessage::createMethodCall(kPortalService, kPortalPath, kSettingsInterface,
                                                     QStringLiteral("Read"));
  read << kAppearance << kColorScheme;
  // Asynchronous: the window never waits for a portal that may not answer.
  auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(read), this);
  connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* call) {
    const QDBusPendingReply<QVariant> reply = *call;
    // On an error the stored preference stays as it was and nothing is emitted.
    if (!reply.isError()) {
      update(unwrap(reply.value()));
    }
    call->deleteLater();
  });
}

void DesktopTheme::onSettingChanged(const QString& nameSpace, const QString& key, const QDBusVariant& value) {
  // The signal also reports other settings, which must not reach update().
  if (nameSpace == kAppearance && key == kColorScheme) {
    update(unwrap(value.variant()));
  }
}

void DesktopTheme::update(const QVariant& colorScheme) {
  bool ok = false;
  const uint scheme = colorScheme.toUInt(&ok);
  darkTitleBar_ = host::darkTitleBarForColorScheme(ok ? std::optional<std::uint32_t>(scheme) : std::nullopt);
  // Emitted even when the answer is the same as before, so receivers must accept repeats.
  emit darkTitleBarChanged(darkTitleBar_);
}
