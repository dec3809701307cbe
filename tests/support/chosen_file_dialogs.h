#pragma once

#include <optional>

#include <QList>
#include <QString>
#include <QStringList>

#include "file_selector/file_dialogs.h"

// The system's file dialogs answered as the test chose: the save dialog with `path`,
// the folder dialog with `folder`, the open dialog with `files`; an empty answer is a
// cancelled dialog. Remembers what each dialog was asked.
class ChosenFileDialogs : public plugins::FileDialogs {
 public:
  std::optional<QString> path;
  std::optional<QString> folder;
  QStringList files;
  QList<plugins::SaveFileRequest> requests;
  int foldersAsked = 0;

  std::optional<QString> saveFile(QWidget*, const plugins::SaveFileRequest& request) override {
    requests << request;
    return path;
  }
  QStringList openFiles(QWidget*, const QStringList&, bool) override { return files; }
  std::optional<QString> chooseFolder(QWidget*) override {
    ++foldersAsked;
    return folder;
  }
};
