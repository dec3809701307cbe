#pragma once

#include <QString>
#include <QWidget>

// The code field drawn as the Code 128 symbol it prints, its text beneath; "EMPTY" for a
// blank field, nothing for a code that cannot be drawn.
class BarcodePreview final : public QWidget {
  Q_OBJECT

 public:
  explicit BarcodePreview(QWidget* parent = nullptr);

  void setCode(const QString& codeField);
  const QString& shownText() const { return text_; }

  QSize sizeHint() const override { return {260, 96}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString text_;
};
