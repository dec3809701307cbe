#pragma once

#include <QFrame>

class QRadioButton;

// One of a few choices shown side by side: a radio button with a title over an example
// line, chosen by its button or by a click anywhere on its box. The chosen box is drawn
// with a thicker border in the accent. The keyboard reaches the box's radio button (Tab,
// then the arrows within a group; Space chooses), and the box is ringed while it has the
// focus.
class ChoiceBox final : public QFrame {
  Q_OBJECT

 public:
  ChoiceBox(const QString& title, const QString& example, QWidget* parent = nullptr);

  QRadioButton* radio() const { return radio_; }

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void showChosen(bool chosen);

  QRadioButton* radio_;
};
