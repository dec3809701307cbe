#pragma once

#include <QLabel>

// A translated sentence that may hold left-to-right runs marked by ltr (U+202A up to
// the next U+202C, or to the end when there is none). Each run reads left to right in
// place, so "−1.50 D" stays whole inside Arabic; the marks themselves are not shown.
class BidiText : public QLabel {
  Q_OBJECT

 public:
  explicit BidiText(const QString& text, const char* role = "caption", QWidget* parent = nullptr);

  // What is drawn for the text: each marked run held together by left-to-right marks.
  static QString displayText(const QString& text);
  // The text as the calculator gave it, marks included.
  const QString& source() const { return source_; }

 private:
  // A right-to-left mark in a right-to-left language, so the sentence reads in the page's
  // direction whatever it begins with; empty otherwise.
  static QString readingMark();

  QString source_;
};
