#pragma once

#include <QFont>

namespace plovik {

// The font every window of the program uses: "ＭＳ Ｐゴシック", or where that is not installed the
// metric-compatible IPAPGothic, so that the Japanese captions keep their widths.
QFont windowFont(int pixelSize = 12);

}  // namespace plovik
