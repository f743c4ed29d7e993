// Writes the data a Quake client needs, without id game data, into a game
// folder: dravimor-clientdata FOLDER [BSP]. BSP (a map file) stands in for
// the item boxes; without it they are left out.
#include "clientdata.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    QTextStream err(stderr);
    if (args.size() < 2 || args.size() > 3) {
        err << "usage: dravimor-clientdata FOLDER [BSP]\n";
        return 2;
    }
    QByteArray brushModel;
    if (args.size() == 3) {
        QFile map(args.at(2));
        if (!map.open(QIODevice::ReadOnly)) {
            err << "cannot read " << args.at(2) << ": " << map.errorString() << '\n';
            return 1;
        }
        brushModel = map.readAll();
    }
    const QString error = ClientData::write(args.at(1), brushModel);
    if (!error.isEmpty()) {
        err << error << '\n';
        return 1;
    }
    return 0;
}
