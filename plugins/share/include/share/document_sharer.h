#pragma once

#include <QByteArray>
#include <QString>

namespace plugins {

// Hands a finished document to the system's way of sharing files.
class DocumentSharer {
 public:
  static constexpr const char* kInterfaceId = "zz.share.v1";

  virtual ~DocumentSharer() = default;

  // Shares the PDF under `fileName`, a bare file name such as "Receipt-7.pdf". Answers
  // whether the system took it; a name with a folder in it is refused.
  virtual bool sharePdf(const QByteArray& pdf, const QString& fileName) = 0;
};

}  // namespace plugins
