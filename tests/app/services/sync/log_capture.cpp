/*
 * Routes Qt's process-wide message handler through collect, which stores a line in the active
 * capture and then passes it to the handler installed before.
 */
#include "log_capture.h"

namespace {

LogCapture* active = nullptr;

}  // namespace

LogCapture::LogCapture() : previous_(qInstallMessageHandler(&LogCapture::collect)) { active = this; }

LogCapture::~LogCapture() {
  // Cleared first, so that a message arriving now does not reach the object being destroyed.
  active = nullptr;
  qInstallMessageHandler(previous_);
}

bool LogCapture::mentions(const QString& text) const {
  return std::any_of(lines_.begin(), lines_.end(), [&text](const QString& line) { return line.contains(text); });
}

void LogCapture::collect(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (active != nullptr) {
    active->lines_.append(message);
    active->previous_(type, context, message);
  }
}
