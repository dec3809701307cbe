#pragma once

#include <optional>

#include <QHash>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

// The user-interface texts of the current language, read from
// <assets>/translations/<code>.json (one flat JSON object of key -> text). English is
// always loaded as well and answers for keys the current language lacks; a key found
// nowhere is shown as it is. A text with a count has a form per plural category of the
// language as keys of their own: "frames_selected_badge.one", "frames_selected_badge.other".
class Localizer : public QObject {
  Q_OBJECT

 public:
  static Localizer& instance();

  explicit Localizer(QObject* parent = nullptr);

  // The folder that holds "translations".
  void setAssetsPath(const QString& path);

  // Reads the language's file (and English's) again even when it is already current,
  // and lays the whole application out in its reading direction. On failure nothing
  // changes and false is answered.
  bool load(const QString& languageCode);
  // The user's choice of language: loaded as above and saved (keys::locale) for the
  // next start. Choosing the current language reloads it too.
  bool switchLanguage(const QString& languageCode);

  QString currentLanguage() const { return currentLanguage_; }
  // In the order the language choice offers them.
  static QStringList supportedLanguages();
  // The language to start in: the saved one if there is one, else the system's (a locale
  // name such as "pt_BR"); the first supported language equal to it, else the first with
  // its language code, else English.
  static QString startLanguage(const std::optional<QString>& saved, const QString& systemLocaleName);

  bool isRightToLeft() const;
  Qt::LayoutDirection layoutDirection() const;

  QString text(const QString& key) const;
  // Fills "{0}", "{1}" ... from the list; placeholders without an argument stay as they are.
  QString text(const QString& key, const QStringList& positional) const;
  // Fills "{name}" from the map; placeholders without an entry stay as they are.
  QString text(const QString& key, const QMap<QString, QString>& named) const;
  // The form of the text for `count` in the current language ("key.one", "key.few" ...),
  // else its "key.other", else the plain "key"; then the same in English; then the key.
  // Filled as above: the caller places the count among the arguments as it should read.
  QString plural(const QString& key, qint64 count, const QStringList& positional) const;

 signals:
  void languageChanged();

 private:
  using Texts = QHash<QString, QString>;

  std::optional<Texts> readTexts(const QString& languageCode) const;
  static std::optional<QString> pluralForm(const Texts& texts, const QString& languageCode, const QString& key,
                                           qint64 count);

  QString assetsPath_;
  QString currentLanguage_ = QStringLiteral("en");
  Texts current_;
  Texts english_;
};

// The spelling code uses: l10n::text and l10n::plural with a literal key, by which the
// key-coverage test finds every key in use.
namespace l10n {
QString text(const char* key);
QString text(const char* key, const QStringList& positional);
QString text(const char* key, const QMap<QString, QString>& named);
QString plural(const char* key, qint64 count, const QStringList& positional);
}  // namespace l10n
