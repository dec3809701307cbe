#pragma once

#include <QWidget>

class CompositionRoot;
class Navigator;

// The application frame every screen lives in: the root navigator, whose first page is
// the session gate and whose routes are every area's, and the keyboard zoom around it.
// The composition root outlives it and provides the routes and what their pages use.
class ZelvanoZoduzaApp final : public QWidget {
  Q_OBJECT

 public:
  static constexpr const char* kTitle = "Zelvano Zoduza Desktop";

  explicit ZelvanoZoduzaApp(CompositionRoot& root, QWidget* parent = nullptr);

  Navigator* navigator() const { return navigator_; }

 private:
  Navigator* navigator_;
};
