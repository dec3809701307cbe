#pragma once

#include <optional>

#include <QString>
#include <QStringList>

class QWidget;

namespace plugins {

// What a save dialog asks. With a default suffix the dialog adds it to a name typed
// without one before it asks whether to replace a file of that name, so the question
// is about the file that will be written. Every member has an initialiser, so any of
// them may be left out of a designated initialiser.
struct SaveFileRequest {
  QString title{};
  QString suggestedName{};
  QStringList nameFilters{};
  QString defaultSuffix{};
};

// The system's file and folder dialogs. Each one is modal over its parent and
// answers when the user closes it. Name filters are in Qt's form, such as
// "PDF documents (*.pdf)"; an empty list shows every file.
class FileDialogs {
 public:
  static constexpr const char* kInterfaceId = "zz.file_selector.v1";

  virtual ~FileDialogs() = default;

  // The path to save to, or nothing when the user cancelled.
  virtual std::optional<QString> saveFile(QWidget* parent, const SaveFileRequest& request) = 0;
  // The chosen files; empty when the user cancelled.
  virtual QStringList openFiles(QWidget* parent, const QStringList& nameFilters, bool allowSeveral) = 0;
  // The chosen folder, or nothing when the user cancelled.
  virtual std::optional<QString> chooseFolder(QWidget* parent) = 0;
};

}  // namespace plugins
