/*
 * Checks the feed for a newer version and offers it in a dialog whose panel follows the download.
 * The check, the dialog and the download are linked by coroutines and button actions, so widgets
 * can vanish while a step waits; QPointers guard the context and the panel for that reason. The
 * panel's status drives the dialog: its buttons and close control are hidden during the download
 * and come back on an error.
 */
#include "screens/home/update/auto_updater.h"

#include <QDebug>
#include <QPointer>
#include <QWidget>

#include "screens/home/update/update_panel.h"
#include "services/update/update_feed.h"
#include "services/update/update_installer.h"
#include "services/update/update_version.h"
#include "ui/colors.h"
#include "ui/kit_button.h"
#include "widgets/app_buttons.h"
#include "widgets/app_dialog.h"

namespace {

// "Update Now": downloads, verifies and starts the installer; on failure the panel
// shows why and both actions come back, so "Update Now" retries the whole download.
QCoro::Task<> updateNow(QPointer<UpdatePanel> panel, UpdateManifest manifest, UpdateOptions options) {
  // Used without a check because nothing has been awaited yet: the button's action calls this
  // while its panel is still there. After the wait the pointer must be tested.
  panel->showDownloading();
  InstallerDownload::Progress progress = [panel](double fraction) {
    if (panel) {
      panel->showProgress(fraction);
    }
  };
  QCoro::Task<Status<QString>> installing =
      UpdateInstaller::_downloadAndInstallUpdate(std::move(manifest), std::move(progress), std::move(options));
  const Status<QString> outcome = co_await installing;
  // Only a failure is reported here; on success the panel is left in its downloading state.
  if (panel && !outcome) {
    panel->showError(outcome.error());
  }
}

}  // namespace

QCoro::Task<> AutoUpdater::checkForUpdates(QWidget* context) {
  QCoro::Task<> checking = checkForUpdates(context, UpdateOptions::fromBuild());
  co_await checking;
}

QCoro::Task<> AutoUpdater::checkForUpdates(QWidget* context, UpdateOptions options) {
  // The context may be destroyed while the manifest is being fetched; this pointer then turns null
  // and no dialog opens.
  const QPointer<QWidget> mounted(context);
  const QString current = UpdateVersion::running();
  QCoro::Task<Result<std::optional<UpdateManifest>, QString>> fetching = UpdateFeed::fetchManifest(options);
  const Result<std::optional<UpdateManifest>, QString> fetched = co_await fetching;
  if (!fetched) {
    qDebug().noquote() << QStringLiteral("❌ Update check failed: ") + fetched.error();
    co_return;
  }
  const std::optional<UpdateManifest>& manifest = fetched.value();
  // The order counts: the manifest must be known to exist before its fields are read. An empty
  // version or download address ends the check quietly, as does a version that is not newer.
  if (!manifest || manifest->version.isEmpty() || manifest->downloadUrl.isEmpty() ||
      !UpdateVersion::_isVersionNewer(current, manifest->version) || !mounted) {
    co_return;
  }
  _showUpdateDialog(mounted, current, *manifest, options);
}

void AutoUpdater::_showUpdateDialog(QWidget* context, const QString& currentVersion, const UpdateManifest& manifest,
                                    const UpdateOptions& options) {
  auto* panel = new UpdatePanel(currentVersion, manifest.version, manifest.releaseNotes);
  // The buttons are made with empty actions because the dialog needs them in its constructor,
  // while their real actions need the dialog and the panel. They are set below, before the dialog
  // opens.
  KitButton* later = AppButtons::secondary(QStringLiteral("Remind Me Later"), [] {});
  KitButton* now = AppButtons::primary(QStringLiteral("Update Now"), [] {});
  auto* dialog = new AppDialog({.title = QStringLiteral("Update Available! 🚀"),
                                .icon = ui::Icon::Refresh,
                                .color = ui::colors::accent,
                                .child = panel,
                                .actions = {later, now}},
                               context);
  later->setAction([dialog] { dialog->reject(); });
  // The manifest and options are captured by value, as the caller's are gone by the time the
  // button is pressed; each press hands on fresh copies, so a retry has them whole.
  now->setAction([panel, manifest, options] { updateNow(panel, manifest, options); });
  // While downloading there is nothing to press and no way to close.
  QObject::connect(panel, &UpdatePanel::statusChanged, dialog, [dialog](UpdatePanel::Status status) {
    const bool downloading = status == UpdatePanel::Status::Downloading;
    dialog->setClosable(!downloading);
    dialog->closeButton()->setVisible(!downloading);
    dialog->actionRow()->setVisible(!downloading);
  });
  dialog->open();
}
