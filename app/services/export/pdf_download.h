#pragma once

#include <QByteArray>

#include "file_selector/file_dialogs.h"
#include "services/export/shown_file.h"

class QWidget;

namespace plugins {
class UrlLauncher;
}

// "Download PDF" on a desktop: the user picks where the document goes in the save
// dialog, it is written there whole, and then opened in the application the system
// chose for PDF files.
class PdfDownload {
 public:
  // Written (and whether it opened), cancelled in the dialog, or failed with why.
  static ShownFile save(const QByteArray& pdf, const plugins::SaveFileRequest& request,
                           plugins::FileDialogs& dialogs, plugins::UrlLauncher& launcher, QWidget* parent = nullptr);
};
