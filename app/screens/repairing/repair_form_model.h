#pragma once

#include <map>
#include <optional>

#include <QDateTime>
#include <QLocale>
#include <QObject>
#include <QString>

#include <nlohmann/json.hpp>

// The repair form's state without widgets: the typed fields, the two dates as
// "dd/MM/yyyy", the serial shown, and whether the serial is loading or a save is under
// way. A new job starts with today and tomorrow; an edit with its stored values.
class RepairFormModel : public QObject {
  Q_OBJECT

 public:
  using Json = nlohmann::ordered_json;

  enum class Field { Name, Whatsapp, Total, Advance };
  // The translation key of each field's message, for the fields that fail.
  using Problems = std::map<Field, QString>;

  struct Values {
    QString name;
    QString whatsappNumber;
    QString remarks;
    QString totalAmount;
    QString advanceAmount;
    QString balance;
    QString date;     // any text normalizeDate reads; empty for today
    QString dueDate;  // likewise; empty for tomorrow
  };

  // A new job when `id` is empty.
  RepairFormModel(Values values, QString id, std::optional<QString> storedSerial, QLocale locale,
                  QDateTime now = QDateTime::currentDateTime());

  bool isEdit() const { return !id_.isEmpty(); }
  const QString& id() const { return id_; }
  const Values& values() const { return values_; }
  const QLocale& locale() const { return locale_; }

  void setName(const QString& text) { values_.name = text; }
  void setWhatsappNumber(const QString& text) { values_.whatsappNumber = text; }
  void setRemarks(const QString& text) { values_.remarks = text; }
  // Either amount recomputes the balance.
  void setTotalAmount(const QString& text);
  void setAdvanceAmount(const QString& text);
  void setDate(const QString& formDate) { values_.date = formDate; }
  void setDueDate(const QString& formDate) { values_.dueDate = formDate; }

  // The serial shown: nothing until the first load ends, then a serial or "N/A".
  const std::optional<QString>& shownSerial() const { return shownSerial_; }
  bool serialLoading() const { return serialLoading_; }
  void serialLoaded(const std::optional<QString>& serial);
  // An edit shows its stored serial; a new job the peek's.
  const std::optional<QString>& storedSerial() const { return storedSerial_; }

  bool submitting() const { return submitting_; }
  void setSubmitting(bool submitting);

  Problems validate() const;
  // The record's body with `serial`, or nothing when validate() finds a problem.
  std::optional<Json> body(const QString& serial, const std::optional<QString>& shopId) const;

  // Empties the typed fields (the balance too) and sets today and tomorrow again.
  void resetForNextJob(const QDateTime& now = QDateTime::currentDateTime());

 signals:
  void changed();

 private:
  void recomputeBalance();

  Values values_;
  QString id_;
  std::optional<QString> storedSerial_;
  QLocale locale_;
  std::optional<QString> shownSerial_;
  bool serialLoading_ = true;
  bool submitting_ = false;
};
