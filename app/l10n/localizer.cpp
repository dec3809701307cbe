/*
 * Loads flat JSON texts and answers look-ups from two tables, the current language's and
 * English's. load() replaces both tables, the language code and the application's layout
 * direction, then emits languageChanged, so listeners already see the new state. switchLanguage()
 * also saves the choice. The look-ups find the pattern first and fill placeholders second, through
 * the one fill() that positional, named and plural texts share. The l10n functions at the end
 * forward to the shared instance, whose assets path must be set before the first load; until a
 * load succeeds, a key comes back as its own text.
 */
#include "l10n/localizer.h"

#include <optional>
#include <utility>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QtDebug>

#include "l10n/plural_rules.h"
#include "platform/settings_keys.h"
#include "platform/settings_store.h"

namespace {

const QString kFallbackLanguage = QStringLiteral("en");

// Replaces every "{name}" that the lookup knows in one pass over the pattern, so that
// an argument which itself looks like a placeholder is never filled in turn.
template <class Lookup>
QString fill(const QString& pattern, Lookup lookup) {
  // Matches a name of letters, digits or underscores, so "{0}" and "{name}" both qualify. With the
  // pattern "{0} of {1}" and the values "{1}" and "5", the result is "{1} of 5".
  static const QRegularExpression placeholder(QStringLiteral(R"(\{(\w+)\})"));
  QString result;
  qsizetype copied = 0;
  for (const QRegularExpressionMatch& match : placeholder.globalMatch(pattern)) {
    // An unknown name leaves `copied` where it was, so the placeholder goes out as written with
    // the next stretch of text.
    if (const std::optional<QString> value = lookup(match.captured(1))) {
      result += QStringView(pattern).sliced(copied, match.capturedStart() - copied);
      result += *value;
      copied = match.capturedEnd();
    }
  }
  result += QStringView(pattern).sliced(copied);
  return result;
}

// Fills "{0}", "{1}" ... from the list.
QString fillPositional(const QString& pattern, const QStringList& positional) {
  return fill(pattern, [&positional](const QString& name) -> std::optional<QString> {
    bool isIndex = false;
    const int index = name.toInt(&isIndex);
    // With two arguments "{2}" stays in the text, as does "{name}", which is no number.
    if (!isIndex || index < 0 || index >= positional.size()) {
      return std::nullopt;
    }
    return positional.at(index);
  });
}

// One member that is not a string refuses the whole document, and so does a failed parse, whose
// document is no object. An empty object passes, with no texts.
std::optional<QHash<QString, QString>> flatTexts(const QJsonDocument& document) {
  if (!document.isObject()) {
    return std::nullopt;
  }
  const QJsonObject object = document.object();
  QHash<QString, QString> texts;
  for (auto member = object.begin(); member != object.end(); ++member) {
    if (!member->isString()) {
      return std::nullopt;
    }
    texts.insert(member.key(), member->toString());
  }
  return texts;
}

}  // namespace

Localizer& Localizer::instance() {
  static Localizer localizer;
  return localizer;
}

Localizer::Localizer(QObject* parent) : QObject(parent) {}

void Localizer::setAssetsPath(const QString& path) {
  assetsPath_ = path;
}

bool Localizer::load(const QString& languageCode) {
  if (!supportedLanguages().contains(languageCode)) {
    qWarning("⚠️ Language %s is not supported", qUtf8Printable(languageCode));
    return false;
  }
  // Both files are read before anything is assigned, so a failure in either keeps the earlier
  // language intact.
  std::optional<Texts> english = readTexts(kFallbackLanguage);
  std::optional<Texts> texts = languageCode == kFallbackLanguage ? english : readTexts(languageCode);
  if (!english || !texts) {
    return false;
  }
  english_ = std::move(*english);
  current_ = std::move(*texts);
  currentLanguage_ = languageCode;
  // Every window and widget that has not chosen a direction of its own follows. A
  // program without a user interface (the tests of texts) has no direction to set.
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr) {
    QGuiApplication::setLayoutDirection(layoutDirection());
  }
  emit languageChanged();
  return true;
}

bool Localizer::switchLanguage(const QString& languageCode) {
  if (!load(languageCode)) {
    return false;
  }
  // A failed save is only logged: the language is already in use for this run, so the answer stays
  // true.
  if (!SettingsStore::instance().set(keys::locale, languageCode)) {
    qWarning("⚠️ The language choice could not be saved; the next start chooses again");
  }
  return true;
}

// A saved language that is not supported ends in English and not in the system's language, since
// the saved value takes the place of the system's name from the start.
QString Localizer::startLanguage(const std::optional<QString>& saved, const QString& systemLocaleName) {
  const QString wanted = saved.value_or(systemLocaleName);
  const QStringList supported = supportedLanguages();
  if (supported.contains(wanted)) {
    return wanted;
  }
  static const QRegularExpression separator(QStringLiteral("[-_.@]"));
  // "pt_BR" and "pt-BR" both give "pt"; "C" gives "c", which no supported language matches, so
  // English is taken.
  const QString code = wanted.section(separator, 0, 0).toLower();
  return supported.contains(code) ? code : kFallbackLanguage;
}

QStringList Localizer::supportedLanguages() {
  return {QStringLiteral("en"), QStringLiteral("es"), QStringLiteral("ar"), QStringLiteral("fr"),
          QStringLiteral("pt"), QStringLiteral("ur"), QStringLiteral("tr"), QStringLiteral("hi")};
}

bool Localizer::isRightToLeft() const {
  return currentLanguage_ == QLatin1String("ar") || currentLanguage_ == QLatin1String("ur");
}

Qt::LayoutDirection Localizer::layoutDirection() const {
  return isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
}

QString Localizer::text(const QString& key) const {
  const auto found = current_.constFind(key);
  if (found != current_.cend()) {
    return *found;
  }
  return english_.value(key, key);
}

QString Localizer::text(const QString& key, const QStringList& positional) const {
  return fillPositional(text(key), positional);
}

QString Localizer::plural(const QString& key, qint64 count, const QStringList& positional) const {
  std::optional<QString> form = pluralForm(current_, currentLanguage_, key, count);
  if (!form) {
    // English chooses its own category for the count, because two languages can sort the same
    // number into different plural forms.
    form = pluralForm(english_, kFallbackLanguage, key, count);
  }
  return fillPositional(form.value_or(key), positional);
}

std::optional<QString> Localizer::pluralForm(const Texts& texts, const QString& languageCode, const QString& key,
                                             qint64 count) {
  const QString category = PluralRules::suffix(PluralRules::categoryOf(languageCode, count));
  // For the suffix "few" and the key "frames" this tries "frames.few", "frames.other" and "frames"
  // in that order, within one language's table.
  for (const QString& candidate : {key + u'.' + category, key + QStringLiteral(".other"), key}) {
    const auto found = texts.constFind(candidate);
    if (found != texts.cend()) {
      return *found;
    }
  }
  return std::nullopt;
}

QString Localizer::text(const QString& key, const QMap<QString, QString>& named) const {
  return fill(text(key), [&named](const QString& name) -> std::optional<QString> {
    const auto found = named.constFind(name);
    if (found == named.cend()) {
      return std::nullopt;
    }
    return *found;
  });
}

std::optional<Localizer::Texts> Localizer::readTexts(const QString& languageCode) const {
  const QString path = QDir(assetsPath_).filePath(QStringLiteral("translations/%1.json").arg(languageCode));
  QFile file(path);
  // A file that cannot be opened and one with unusable content end in the same warning and the
  // same empty answer, which load() takes as failure.
  if (file.open(QIODevice::ReadOnly)) {
    if (std::optional<Texts> texts = flatTexts(QJsonDocument::fromJson(file.readAll()))) {
      return texts;
    }
  }
  qWarning("⚠️ Translation file %s is missing or not a flat object of texts", qUtf8Printable(path));
  return std::nullopt;
}

namespace l10n {

QString text(const char* key) {
  return Localizer::instance().text(QString::fromUtf8(key));
}

QString text(const char* key, const QStringList& positional) {
  return Localizer::instance().text(QString::fromUtf8(key), positional);
}

QString text(const char* key, const QMap<QString, QString>& named) {
  return Localizer::instance().text(QString::fromUtf8(key), named);
}

QString plural(const char* key, qint64 count, const QStringList& positional) {
  return Localizer::instance().plural(QString::fromUtf8(key), count, positional);
}

}  // namespace l10n
