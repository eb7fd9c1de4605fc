/*
 * Builds the window font from the listed families, tried in order, at the given pixel size.
 */
#include "ui/widgets/window_font.h"

#include <QStringList>

namespace plovik {

QFont windowFont(int pixelSize) {
    QFont font;
    font.setFamilies(QStringList{QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic")});
    font.setPixelSize(pixelSize);
    return font;
}

}  // namespace plovik
