// The installed icons are the window icon: the SVG drawn back pixel for pixel, and each PNG of
// the build at its size, with the window icon's pixels where it is not smaller.

#include <QPainter>
#include <QRegularExpression>
#include <QTest>

#include "ui/widgets/app_icon.h"
#include "ui/widgets/icon_svg.h"

namespace {

// Paints the rectangles of an SVG written by iconSvg() onto a canvas of the icon's size.
QImage drawnBack(const QByteArray& svg, QSize size) {
    QImage canvas(size, QImage::Format_RGB32);
    canvas.fill(Qt::black);
    QPainter painter(&canvas);
    static const QRegularExpression rect(QStringLiteral(
        R"re(<rect x="(\d+)" y="(\d+)" width="(\d+)" height="1" fill="(#[0-9a-f]{6})"/>)re"));
    for (const QRegularExpressionMatch& m : rect.globalMatch(QString::fromLatin1(svg))) {
        painter.fillRect(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(), 1,
                         QColor(m.captured(4)));
    }
    return canvas;
}

QImage windowIcon() {
    return plovik::plovikIconImage().convertToFormat(QImage::Format_RGB32);
}

}  // namespace

class IconFilesTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void svgIsTheWindowIcon() {
        const QImage icon = windowIcon();
        QCOMPARE(drawnBack(plovik::iconSvg(icon), icon.size()), icon);
    }

    void pngOfTheBuild_data() {
        QTest::addColumn<int>("size");
        for (const int size : {16, 32, 48, 256}) {
            QTest::addRow("%d", size) << size;
        }
    }

    void pngOfTheBuild() {
        QFETCH(int, size);
        const QImage file(QStringLiteral(ICON_FOLDER "/plovik-%1.png").arg(size));
        QVERIFY(file.hasAlphaChannel());  // as the icon themes want
        const QImage png = file.convertToFormat(QImage::Format_RGB32);
        QCOMPARE(png.size(), QSize(size, size));
        const QImage icon = windowIcon();
        if (size < icon.width()) {
            return;
        }
        // The middle of each icon pixel's square in the larger picture.
        for (int y = 0; y < icon.height(); ++y) {
            for (int x = 0; x < icon.width(); ++x) {
                const QPoint middle((2 * x + 1) * size / (2 * icon.width()),
                                    (2 * y + 1) * size / (2 * icon.height()));
                QCOMPARE(png.pixel(middle), icon.pixel(x, y));
            }
        }
    }
};

QTEST_MAIN(IconFilesTest)
#include "icon_files_test.moc"
