#pragma once

#include <QWidget>

// The one widget the engine embeds. It is empty while the start-up runs, which keeps
// the window hidden (the engine draws its first frame only when it is ready), and then
// presents the application.
class AppRootView final : public QWidget {
  Q_OBJECT

 public:
  explicit AppRootView(QWidget* parent = nullptr);

  // Shows the application, taking it over, and lets the first frame be drawn.
  void present(QWidget* application);
  QWidget* application() const { return application_; }

 signals:
  void firstFrameReady();

 private:
  QWidget* application_ = nullptr;
};
