/*
 * Takes over one URL scheme from QDesktopServices for its lifetime and collects the URLs opened
 * with it.
 */
#include "url_recorder.h"

#include <utility>

#include <QDesktopServices>

UrlRecorder::UrlRecorder(QString scheme) : scheme_(std::move(scheme)) {
  QDesktopServices::setUrlHandler(scheme_, this, "open");
}

UrlRecorder::~UrlRecorder() {
  QDesktopServices::unsetUrlHandler(scheme_);
}

void UrlRecorder::open(const QUrl& url) {
  received_.append(url);
}
