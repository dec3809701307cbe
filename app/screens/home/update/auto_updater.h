#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

#include "services/update/update_manifest.h"
#include "services/update/update_options.h"

class QWidget;

// Offers a newer version of the program when the maker publishes one. Keeps no state
// between calls: each check fetches the manifest anew, and "Remind Me Later" only
// closes the dialog, so the offer comes again at the next check.
class AutoUpdater {
 public:
  // Fetches the manifest and, when it names a newer version with an installer and the
  // context is still there, opens the update dialog over it. Never fails towards the
  // caller: a failure is a debug line only.
  static QCoro::Task<> checkForUpdates(QWidget* context);
  static QCoro::Task<> checkForUpdates(QWidget* context, UpdateOptions options);

  // The modal dialog offering the manifest's version; deleted once closed.
  static void _showUpdateDialog(QWidget* context, const QString& currentVersion, const UpdateManifest& manifest,
                                const UpdateOptions& options);
};
