#pragma once

#include <QString>

// What the home screen is opened with once a session is established.
struct SessionProfile {
  QString shopName;
  // The account type: the home screen's menu depends on it.
  QString role;
  QString uid;
  // The shop (tenant) id.
  QString branchId;
};
