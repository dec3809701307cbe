#pragma once

#include <QStringList>
#include <QWidget>

class QVariantAnimation;

// The "how it works" card under a calculator's inputs: closed at first, its header
// opens and closes it, the explanation and the formula lines (left to right, on a dark
// panel) unfolding over 180 ms while the arrow turns half a turn.
class FormulaNote : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kAnimationMs = 180;

  FormulaNote(const QString& howText, const QStringList& lines, QWidget* parent = nullptr);

  bool isOpen() const { return open_; }
  void toggle();
  QWidget* header() const { return header_; }
  QWidget* body() const { return body_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void unfold(double progress);

  bool open_ = false;
  QWidget* header_;
  QWidget* arrow_;
  QWidget* body_;
  QVariantAnimation* animation_;
};
