// Writes the installed icons, all from the window icon, into the folder named by its first
// argument: "plovik.svg", and "plovik-N.png" for each size N that follows.
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QString>

#include "ui/widgets/app_icon.h"
#include "ui/widgets/icon_svg.h"

namespace {

// Enlarged pixel for pixel, so the lines stay as crisp as in the window; made smaller smoothly,
// where dropping rows would cut the letters. Written with an alpha channel, as icon themes are,
// though every pixel is opaque.
QImage scaled(const QImage& icon, int size) {
    const Qt::TransformationMode mode =
        size >= icon.width() ? Qt::FastTransformation : Qt::SmoothTransformation;
    return icon.convertToFormat(QImage::Format_ARGB32)
        .scaled(size, size, Qt::KeepAspectRatio, mode);
}

}  // namespace

int main(int argc, char* argv[]) {
    const QGuiApplication application(argc, argv);  // the icon's text needs the fonts
    if (argc < 2) {
        return 64;
    }
    const QString folder = QFile::decodeName(argv[1]);
    const QImage icon = plovik::plovikIconImage();
    bool written = true;
    for (int i = 2; i < argc; ++i) {
        const int size = QByteArray(argv[i]).toInt();
        written =
            scaled(icon, size).save(folder + QStringLiteral("/plovik-%1.png").arg(size)) && written;
    }
    QFile svg(folder + QStringLiteral("/plovik.svg"));
    written = svg.open(QIODevice::WriteOnly) && svg.write(plovik::iconSvg(icon)) >= 0 && written;
    return written ? 0 : 1;
}
