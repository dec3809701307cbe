#include "screens/shop/whatsapp/gettext_catalog.h"

#include <QFile>
#include <QtEndian>

namespace {

// A catalog starts with its magic number in its writer's byte order, then the revision,
// the number of strings, and where the table of originals and of translations begin.
// Each table entry is a length and an offset of a string in the file.
constexpr quint32 kMagic = 0x950412de;
constexpr qsizetype kHeaderSize = 20;

class CatalogBytes {
 public:
  CatalogBytes(const QByteArray& bytes, bool bigEndian) : bytes_(bytes), bigEndian_(bigEndian) {}

  std::optional<quint32> word(qsizetype offset) const {
    if (offset < 0 || offset + 4 > bytes_.size()) {
      return std::nullopt;
    }
    const uchar* at = reinterpret_cast<const uchar*>(bytes_.constData()) + offset;
    return bigEndian_ ? qFromBigEndian<quint32>(at) : qFromLittleEndian<quint32>(at);
  }
  // The string the table entry at `entry` describes.
  std::optional<QString> text(qsizetype entry) const {
    const std::optional<quint32> length = word(entry);
    const std::optional<quint32> offset = word(entry + 4);
    if (!length || !offset || qsizetype(*offset) + qsizetype(*length) > bytes_.size()) {
      return std::nullopt;
    }
    return QString::fromUtf8(bytes_.constData() + *offset, *length);
  }

 private:
  const QByteArray& bytes_;
  bool bigEndian_;
};

}  // namespace

std::optional<GettextCatalog> GettextCatalog::read(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    return std::nullopt;
  }
  const QByteArray bytes = file.readAll();
  if (bytes.size() < kHeaderSize) {
    return std::nullopt;
  }
  const uchar* start = reinterpret_cast<const uchar*>(bytes.constData());
  const bool bigEndian = qFromBigEndian<quint32>(start) == kMagic;
  if (!bigEndian && qFromLittleEndian<quint32>(start) != kMagic) {
    return std::nullopt;
  }
  const CatalogBytes catalog(bytes, bigEndian);
  const quint32 count = *catalog.word(8);
  const quint32 originals = *catalog.word(12);
  const quint32 translations = *catalog.word(16);
  GettextCatalog read;
  for (quint32 index = 0; index < count; ++index) {
    const std::optional<QString> original = catalog.text(qsizetype(originals) + 8 * qsizetype(index));
    const std::optional<QString> translation = catalog.text(qsizetype(translations) + 8 * qsizetype(index));
    if (!original || !translation) {
      return std::nullopt;
    }
    // The empty original holds the catalog's own header, not a translation.
    if (!original->isEmpty()) {
      read.translations_.insert(*original, *translation);
    }
  }
  return read;
}
