#pragma once

#include <QObject>

#include "services/session/session_profile.h"

// Who is signed in, and for which shop, as the screens see it: at start the session an
// earlier run left in the settings file, then whatever the last sign-in or bootstrap
// established. Screens read the shop name and role here, never from the file. One per
// application, owned by the composition root.
class SessionState final : public QObject {
  Q_OBJECT

 public:
  // Starts with the stored session, if any.
  explicit SessionState(QObject* parent = nullptr);

  const SessionProfile& profile() const { return profile_; }
  const QString& shopName() const { return profile_.shopName; }
  const QString& role() const { return profile_.role; }

  void establish(SessionProfile profile);

 signals:
  void changed();

 private:
  SessionProfile profile_;
};
