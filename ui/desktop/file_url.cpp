#include "ui/desktop/file_url.h"

namespace plovik {

QUrl fileUrl(const std::string& path) {
    return QUrl::fromEncoded(QByteArrayLiteral("file://") +
                             QByteArray::fromStdString(path).toPercentEncoding("/"));
}

}  // namespace plovik
