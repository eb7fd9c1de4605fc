// The main window under a real window manager, whose frames and maximising the offscreen
// platform cannot show.

#include <QFile>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <string>

#include "ui/start/application_setup.h"
#include "ui_fixture.h"

using plovik::test::UiFixture;

class WindowManagerTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // The window's class is fixed by the first window made, so the names come first.
    void initTestCase() { plovik::setUpApplication(*qApp); }
    void windowNamesItsMenuEntry();
    void settingsFolderKeepsItsNameBesideTheEntrysId();
    void maximisedWindowSavesItsMaximisedBounds();
};

// A dock or a task bar matches the window to the menu entry by its class on X11 (the entry's
// StartupWMClass), by the desktop file name on Wayland.
void WindowManagerTest::windowNamesItsMenuEntry() {
    UiFixture fixture;
    plovik::TForm1& form1 = fixture.start().Form1;
    form1.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form1, 20000));
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(form1.winId()),
                                          QStringLiteral("WM_CLASS")});
    QVERIFY(xprop.waitForFinished(20000));
    const QString properties = QString::fromUtf8(xprop.readAllStandardOutput());
    QVERIFY2(properties.contains(QStringLiteral(", \"org.plovik.plovik\"\n")),
             qPrintable(properties));
    QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("org.plovik.plovik"));
    QFile entry(QStringLiteral(DESKTOP_ENTRY));
    QVERIFY(entry.open(QIODevice::ReadOnly));
    QVERIFY(entry.readAll().contains("\nStartupWMClass=org.plovik.plovik\n"));
}

// The application is named by the entry's id, the user's settings folder still "Plovik".
void WindowManagerTest::settingsFolderKeepsItsNameBesideTheEntrysId() {
    qputenv("XDG_CONFIG_HOME", "/tmp/config-of-the-test");
    QCOMPARE(plovik::userConfigFolder(), "/tmp/config-of-the-test/Plovik");
    qunsetenv("XDG_CONFIG_HOME");
}

// The window manager sends the maximised frame's extents in a message of their own, now before
// and now after the new size, so one close can pass by chance: several rounds are needed to see
// a stale frame.
void WindowManagerTest::maximisedWindowSavesItsMaximisedBounds() {
    for (int round = 0; round < 12; ++round) {
        UiFixture fixture;
        plovik::TForm1& form1 = fixture.start().Form1;
        form1.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form1, 20000));
        form1.showMaximized();
        const QRect screen = form1.screen()->availableGeometry();
        QTRY_COMPARE_WITH_TIMEOUT(form1.windowHandle()->frameGeometry(), screen, 20000);
        QTest::qWait(200);
        QVERIFY(form1.close());
        const std::string expected = "[window]\r\nHeight=" + std::to_string(screen.height()) +
                                     "\r\nWidth=" + std::to_string(screen.width()) +
                                     "\r\nTop=" + std::to_string(screen.top()) +
                                     "\r\nLeft=" + std::to_string(screen.left()) + "\r\n";
        const std::string written = fixture.readSettings();
        QVERIFY2(
            written.starts_with(expected),
            qPrintable(
                QStringLiteral("round %1: %2").arg(round).arg(QString::fromStdString(written))));
    }
}

QTEST_MAIN(WindowManagerTest)
#include "window_manager_test.moc"
