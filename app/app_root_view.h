#pragma once

#include <QWidget>

#include <memory>

class CompositionRoot;

// The one widget the engine embeds. It is empty while the start-up runs, which keeps
// the window hidden (the engine draws its first frame only when it is ready), and then
// presents the application. It owns the composition root, which outlives the
// application it presents.
class AppRootView final : public QWidget {
  Q_OBJECT

 public:
  explicit AppRootView(QWidget* parent = nullptr);
  explicit AppRootView(std::unique_ptr<CompositionRoot> composition, QWidget* parent = nullptr);
  ~AppRootView() override;

  CompositionRoot& composition() { return *composition_; }

  // Shows the application, taking it over, and lets the first frame be drawn.
  void present(QWidget* application);
  QWidget* application() const { return application_; }

 signals:
  void firstFrameReady();

 private:
  std::unique_ptr<CompositionRoot> composition_;
  QWidget* application_ = nullptr;
};
