#pragma once

#include <QPoint>
#include <QSize>
#include <QString>
#include <QWidget>

#include "desktop_theme.h"

// The host's top-level window over Qt: the Linux counterpart of the Win32 window.
// It stays hidden after opening, keeps one content widget filling it, follows the
// desktop's light or dark preference in its title bar and can end the program when closed.
class HostWindow : public QWidget {
  Q_OBJECT
 public:
  HostWindow();
  ~HostWindow() override;

  // Qt scales logical pixels by the monitor's device pixel ratio itself, so origin
  // and size are given as logical pixels here.
  bool openWindow(const QString& title, QPoint origin, QSize size);
  void setContentWindow(QWidget* content);
  void setQuitWhenClosed(bool quitWhenClosed) { quitOnClose_ = quitWhenClosed; }
  // Answers whether the window was visible before.
  bool showNormalWindow();

 protected:
  virtual bool onCreated() { return true; }
  virtual void onDestroyed() {}

  void closeEvent(QCloseEvent* event) override;

 private:
  void destroyNativeWindow();

  DesktopTheme theme_;
  QWidget* content_ = nullptr;
  bool quitOnClose_ = false;
  bool destroyed_ = false;
};
