#pragma once

#include "file_selector/file_dialogs.h"

namespace plugins {

// QFileDialog's dialogs, which are the platform's own where it has them.
class NativeFileDialogs final : public FileDialogs {
 public:
  std::optional<QString> saveFile(QWidget* parent, const SaveFileRequest& request) override;
  QStringList openFiles(QWidget* parent, const QStringList& nameFilters, bool allowSeveral) override;
  std::optional<QString> chooseFolder(QWidget* parent) override;
};

}  // namespace plugins
