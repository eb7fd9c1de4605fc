/*
 * Gives a font asking for the two families in order, sized in pixels.
 */
#include "ui/window_font.h"

namespace plovik {

QFont windowFont(int pixelSize) {
    QFont font;
    font.setFamilies({QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic")});
    font.setPixelSize(pixelSize);
    return font;
}

}  // namespace plovik
