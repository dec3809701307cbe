/*
 * Turns a picked picture into the shop's logo file: it is decoded, scaled down if too large,
 * encoded as PNG in memory and then written to the path made from the shop id. Each step that
 * fails returns its own result before the target is touched.
 */
#include "screens/shop/shop_logo.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QPixmapCache>

#include "platform/app_folders.h"
#include "platform/atomic_file_writer.h"

QString ShopLogo::sanitisedId(const QString& shopId) {
  QString kept;
  for (const QChar c : shopId) {
    // The limit of 128 drops letters and digits outside ASCII, so "é/../a_1" becomes "a_1".
    if ((c.unicode() < 128 && c.isLetterOrNumber()) || c == QLatin1Char('-') || c == QLatin1Char('_')) {
      kept.append(c);
    }
  }
  return kept;
}

QString ShopLogo::path(const QString& shopId) {
  const QString id = sanitisedId(shopId);
  if (id.isEmpty()) {
    return {};
  }
  return AppFolders::appSupport() + QStringLiteral("/shop_image_") + id + QStringLiteral(".png");
}

ShopLogo::Stored ShopLogo::store(const QString& pictureFile, const QString& shopId) {
  const QString target = path(shopId);
  if (target.isEmpty()) {
    return Stored::NoShop;
  }
  QImageReader reader(pictureFile);
  // Must be set before the read; it applies the orientation stored in a photo, so the saved pixels
  // are upright.
  reader.setAutoTransform(true);
  QImage picture = reader.read();
  if (picture.isNull()) {
    return Stored::NotAnImage;
  }
  if (picture.width() > kMaxSide || picture.height() > kMaxSide) {
    // A 2048 by 1024 picture becomes 512 by 256; one within the limit keeps its size.
    picture = picture.scaled(kMaxSide, kMaxSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  }
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  if (!picture.save(&buffer, "PNG")) {
    return Stored::WriteFailed;
  }
  if (!AtomicFileWriter(target).write(std::string_view(png.constData(), static_cast<std::size_t>(png.size())))) {
    return Stored::WriteFailed;
  }
  // Views that cached the old picture under the same path read the new one.
  QPixmapCache::clear();
  return Stored::Saved;
}
