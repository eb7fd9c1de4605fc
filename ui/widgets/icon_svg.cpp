/*
 * Turns an image into SVG text with one rectangle, one pixel high, per run of equal colour in each
 * row, with crisp edges so the squares keep sharp borders when scaled.
 */
#include "ui/widgets/icon_svg.h"

#include <QColor>

namespace plovik {
namespace {

QByteArray rect(int x, int y, int width, QRgb colour) {
    return QByteArrayLiteral(R"(  <rect x=")") + QByteArray::number(x) + "\" y=\"" +
           QByteArray::number(y) + "\" width=\"" + QByteArray::number(width) +
           R"(" height="1" fill=")" + QColor(colour).name().toLatin1() + "\"/>\n";
}

}  // namespace

QByteArray iconSvg(const QImage& image) {
    const QByteArray width = QByteArray::number(image.width());
    const QByteArray height = QByteArray::number(image.height());
    QByteArray svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width=")" + width + "\" height=\"" +
                     height + "\" viewBox=\"0 0 " + width + ' ' + height +
                     "\" shape-rendering=\"crispEdges\">\n";
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width();) {
            const QRgb colour = image.pixel(x, y);
            // A row of red, red, blue yields a rectangle of width 2 at x 0, then one of width 1 at
            // x 2; x then jumps past the run.
            int run = 1;
            while (x + run < image.width() && image.pixel(x + run, y) == colour) {
                ++run;
            }
            svg += rect(x, y, run, colour);
            x += run;
        }
    }
    return svg + "</svg>\n";
}

}  // namespace plovik
