/*
 * Shows Qt's file dialogs and turns their empty answers into an empty optional or list. Opening
 * and folder choice use the static helpers, while saving builds its own dialog because it sets a
 * default suffix.
 */
#include "native_file_dialogs.h"

#include <QFileDialog>
#include <QPointer>

namespace plugins {

namespace {

// QFileDialog answers an empty path when the user cancels.
std::optional<QString> chosen(const QString& path) {
  return path.isEmpty() ? std::nullopt : std::optional<QString>(path);
}

}  // namespace

std::optional<QString> NativeFileDialogs::saveFile(QWidget* parent, const SaveFileRequest& request) {
  // On the heap: closing the parent while the dialog is open deletes the dialog with it.
  QPointer<QFileDialog> dialog =
      new QFileDialog(parent, request.title, request.suggestedName, request.nameFilters.join(u";;"));
  dialog->setAcceptMode(QFileDialog::AcceptSave);
  dialog->setFileMode(QFileDialog::AnyFile);
  dialog->setDefaultSuffix(request.defaultSuffix);
  const bool accepted = dialog->exec() == QDialog::Accepted;
  // exec() runs a nested event loop, in which the parent may have been destroyed; the QPointer is
  // then null and counts as a cancel.
  if (!dialog) {
    return std::nullopt;
  }
  // Copied out before the dialog is deleted.
  const QStringList files = dialog->selectedFiles();
  delete dialog;
  return accepted && !files.isEmpty() ? chosen(files.first()) : std::nullopt;
}

QStringList NativeFileDialogs::openFiles(QWidget* parent, const QStringList& nameFilters, bool allowSeveral) {
  const QString filter = nameFilters.join(u";;");
  if (allowSeveral) {
    return QFileDialog::getOpenFileNames(parent, QString(), QString(), filter);
  }
  const std::optional<QString> path = chosen(QFileDialog::getOpenFileName(parent, QString(), QString(), filter));
  // A single choice becomes a list of one, so callers handle both modes alike.
  return path ? QStringList{*path} : QStringList();
}

std::optional<QString> NativeFileDialogs::chooseFolder(QWidget* parent) {
  return chosen(QFileDialog::getExistingDirectory(parent));
}

}  // namespace plugins
