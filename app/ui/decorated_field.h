#pragma once

#include <QWidget>

#include "ui/field_decoration.h"

class QLabel;
class QLineEdit;

// An editor inside its decoration: a filled, rounded outline that takes the accent while
// the editor has the focus and the danger colour while the field carries an error, which
// then stands in place of the help line.
class DecoratedField final : public QWidget {
  Q_OBJECT

 public:
  DecoratedField(QWidget* editor, FieldDecoration decoration, QWidget* parent = nullptr);

  QWidget* editor() const { return editor_; }
  const FieldDecoration& decoration() const { return decoration_; }

  void setError(const QString& message);
  const QString& error() const { return error_; }
  // A hint that follows what else the form holds.
  void setHint(const QString& hint);
  // Whether the label stands on the outline (rather than inside, in place of the text).
  bool isLabelFloating() const;
  // The outline the field is drawn with in its present state.
  FieldBorder currentBorder() const;

  QSize minimumSizeHint() const override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  bool event(QEvent* event) override;

 private:
  void applyMargins();
  void showHint();
  bool editorIsEmpty() const;
  QRectF box() const;
  double labelHeight() const;
  double noteHeight() const;
  QString note() const;

  QWidget* editor_;
  QLineEdit* lineEdit_;
  QLabel* prefix_ = nullptr;
  FieldDecoration decoration_;
  QString error_;
};
