#pragma once

#include <stdexcept>

#include <QList>
#include <QUrl>

#include "url_launcher/url_launcher.h"

// Keeps the links it is given and answers as the test sets it.
class RecordingUrlLauncher : public plugins::UrlLauncher {
 public:
  enum class Answer { Open, Refuse, Throw };

  Answer answer = Answer::Open;
  QList<QUrl> opened;

  bool openUrl(const QUrl& url) override {
    if (answer == Answer::Throw) {
      throw std::runtime_error("launcher broke");
    }
    opened.append(url);
    return answer == Answer::Open;
  }
  bool openFile(const QString&) override { return false; }
};
