#pragma once

class QWidget;

// The red picture behind the sign-in, sign-up and terms pages, covering the page and
// cropped evenly; a plain red surface when the picture cannot be loaded.
class RedBackground {
 public:
  static constexpr const char* kImage = "assets:images/red-bg.jpg";

  // For a page's paintEvent.
  static void paint(QWidget& page);
};
