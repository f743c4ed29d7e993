// The yardstick for the start-up benchmark: a bare Qt Widgets window of
// the program's size, nothing else. Quits after the given seconds.
//   bench-barewindow WIDTH_PX HEIGHT_PX SECONDS
#include <QApplication>
#include <QTimer>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    QWidget window;
    window.resize(args.value(1).toInt(), args.value(2).toInt());
    window.setWindowTitle(QStringLiteral("Bare window"));
    window.show();
    QTimer::singleShot(args.value(3).toInt() * 1000, &app, &QApplication::quit);
    return app.exec();
}
