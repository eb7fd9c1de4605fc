#include "ui/widgets/app_icon.h"

#include <QFont>
#include <QPainter>
#include <array>

namespace plovik {
namespace {

// The 16 colours of the classic palette: the icon's colours are exact entries of it.
QList<QRgb> sixteenColours() {
    return {qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
            qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
            qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
            qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};
}

}  // namespace

QImage plovikIconImage() {
    QImage canvas(32, 32, QImage::Format_RGB32);
    canvas.fill(QColor(255, 255, 0));
    QPainter painter(&canvas);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(10);
    font.setBold(true);
    font.setStyleStrategy(QFont::NoAntialias);
    painter.setFont(font);
    const std::array<std::pair<QString, QColor>, 3> lines = {{
        {QStringLiteral("Pl"), QColor(0, 0, 255)},
        {QStringLiteral("ov"), QColor(255, 0, 0)},
        {QStringLiteral("ik"), QColor(0, 128, 0)},
    }};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        painter.setPen(lines[i].second);
        painter.drawText(QRect(0, static_cast<int>(i) * 10 + 1, 32, 10), Qt::AlignCenter,
                         lines[i].first);
    }
    painter.end();
    // Without dithering every pixel takes the nearest palette colour, so the lines stay crisp.
    return canvas.convertToFormat(QImage::Format_Indexed8, sixteenColours(),
                                  Qt::ThresholdDither | Qt::AvoidDither);
}

}  // namespace plovik
