#include "native_file_dialogs.h"

#include <QFileDialog>

namespace plugins {

namespace {

// QFileDialog answers an empty path when the user cancels.
std::optional<QString> chosen(const QString& path) {
  return path.isEmpty() ? std::nullopt : std::optional<QString>(path);
}

}  // namespace

std::optional<QString> NativeFileDialogs::saveFile(QWidget* parent, const QString& suggestedName,
                                                   const QStringList& nameFilters) {
  return chosen(QFileDialog::getSaveFileName(parent, QString(), suggestedName, nameFilters.join(u";;")));
}

QStringList NativeFileDialogs::openFiles(QWidget* parent, const QStringList& nameFilters, bool allowSeveral) {
  const QString filter = nameFilters.join(u";;");
  if (allowSeveral) {
    return QFileDialog::getOpenFileNames(parent, QString(), QString(), filter);
  }
  const std::optional<QString> path = chosen(QFileDialog::getOpenFileName(parent, QString(), QString(), filter));
  return path ? QStringList{*path} : QStringList();
}

std::optional<QString> NativeFileDialogs::chooseFolder(QWidget* parent) {
  return chosen(QFileDialog::getExistingDirectory(parent));
}

}  // namespace plugins
