#pragma once

#include <QByteArray>
#include <QImage>

namespace plovik {

// `image` as an SVG drawing of its pixels, one square each (runs of a colour along a row merged
// into one rectangle), so the scalable icon is the very drawing of the window icon.
QByteArray iconSvg(const QImage& image);

}  // namespace plovik
