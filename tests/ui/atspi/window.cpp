// The main window with a small list, shown until it is stopped: what the
// accessibility tree test reads over the desktop's accessibility bus.
#include "windowfixture.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Dravimor"));
    WindowFixture f;
    f.dir.write(QStringLiteral("slist.txt"), listOfServers(12, [](QVector<ServerRecord> &records) {
                    records[0].name = "Slipgate Central";
                    records[0].users = "3";
                    records[0].maxusers = "24";
                }));
    f.window->setWindowHeight(4965);
    f.window->updater().loadServerList();
    f.window->show();
    // Never outlives its test, even when nobody stops it.
    QTimer::singleShot(60000, &app, &QCoreApplication::quit);
    return app.exec();
}
