#pragma once

#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include "plugins/result.h"
#include "services/update/installer_download.h"
#include "services/update/update_manifest.h"
#include "services/update/update_options.h"

// Downloads the manifest's installer, proves it is the maker's, starts it and ends the
// program; installing and starting the new version are the installer's business.
class UpdateInstaller {
 public:
  static const QString kFileName;
  // Install without questions and without restarting the computer.
  static const QStringList kArguments;

  // The file goes into a folder of its own under the options' temporary root, open to
  // this user only. A file that fails its download, check or start is deleted with
  // its folder and never run; the error says why, for the user.
  static QCoro::Task<Status<QString>> _downloadAndInstallUpdate(UpdateManifest manifest,
                                                                InstallerDownload::Progress progress,
                                                                UpdateOptions options);
};
