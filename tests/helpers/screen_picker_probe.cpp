// Shows a window painted one known colour, starts the screen picker over the real screens and
// prints what it hears: "ready" once the overlays are up, then "picked #rrggbb", "cancelled" or
// "unavailable <message>". Driven from outside (xdotool under Xvfb) by
// tests/helpers/check_screen_picker.sh.
#include <QApplication>
#include <QImage>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <cstdio>

#include "core/color.h"
#include "ui/controls/screen_picker.h"

namespace {

void say(const QString& line) {
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QColor known = argc > 1 ? QColor(QString::fromLatin1(argv[1])) : QColor(0x3c, 0x8d, 0xbc);

    QWidget target(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint);
    target.setAutoFillBackground(true);
    QPalette palette = target.palette();
    palette.setColor(QPalette::Window, known);
    target.setPalette(palette);
    target.setGeometry(200, 200, 200, 150);
    target.show();

    pigmix::ScreenPicker picker;
    QObject::connect(&picker, &pigmix::ScreenPicker::picked, [&](pigmix::ColorValue value) {
        say(QStringLiteral("picked #") + QString::fromStdString(pigmix::colorToHex(value)));
        app.exit(0);
    });
    QObject::connect(&picker, &pigmix::ScreenPicker::cancelled, [&] {
        say(QStringLiteral("cancelled"));
        app.exit(1);
    });
    QObject::connect(&picker, &pigmix::ScreenPicker::unavailable, [&](const QString& message) {
        say(QStringLiteral("unavailable ") + message);
        app.exit(2);
    });
    // Started once the target shows on the screen, so the grab holds it.
    QTimer waitForTarget;
    QObject::connect(&waitForTarget, &QTimer::timeout, [&] {
        const QImage screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
        if (screen.pixelColor(target.geometry().center()) != known) return;
        waitForTarget.stop();
        picker.start();
        if (picker.isActive()) say(QStringLiteral("ready"));
    });
    waitForTarget.start(50);
    return app.exec();
}
