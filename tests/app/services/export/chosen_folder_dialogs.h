#pragma once

#include <optional>

#include "file_selector/file_dialogs.h"

// Answers the folder dialog with the folder the test chose, or as cancelled without one,
// and counts the times it was asked.
class ChosenFolderDialogs : public plugins::FileDialogs {
 public:
  std::optional<QString> folder;
  int foldersAsked = 0;

  std::optional<QString> chooseFolder(QWidget*) override {
    ++foldersAsked;
    return folder;
  }
  std::optional<QString> saveFile(QWidget*, const plugins::SaveFileRequest&) override { return std::nullopt; }
  QStringList openFiles(QWidget*, const QStringList&, bool) override { return {}; }
};
