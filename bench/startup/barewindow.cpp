// The yardstick for the start-up benchmark: a bare Qt Widgets window of
// the program's size, nothing else; with "text", one line of text in it
// (what the first text of any window costs). Quits after the given seconds.
//   bench-barewindow WIDTH_PX HEIGHT_PX SECONDS [text]
#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    QWidget window;
    window.resize(args.value(1).toInt(), args.value(2).toInt());
    window.setWindowTitle(QStringLiteral("Bare window"));
    if (args.value(4) == QStringLiteral("text"))
        (new QLabel(QStringLiteral("Quake Servers: <Last update unknown>"), &window))->move(8, 8);
    window.show();
    QTimer::singleShot(args.value(3).toInt() * 1000, &app, &QApplication::quit);
    return app.exec();
}
