#pragma once

namespace plugins {
class DocumentPrinter;
class DocumentSharer;
class FileDialogs;
class UrlLauncher;
}  // namespace plugins

// What a receipt's actions use of the platform, handed down from the composition root.
// Any may be missing: printing and saving then say they could not be done, the sharing
// after a print goes to the log only, and WhatsApp says it cannot be opened.
struct ReceiptDevices {
  plugins::DocumentPrinter* printer = nullptr;
  plugins::DocumentSharer* sharer = nullptr;
  plugins::FileDialogs* fileDialogs = nullptr;
  plugins::UrlLauncher* urlLauncher = nullptr;
};
