// dravimor-gameworld: lays out a tiny Quake world for real game servers.
//
//   dravimor-gameworld BASE-DIR
//
// Afterwards mvdsv runs with "-basedir BASE-DIR -game ktx +map test" and
// darkplaces-server with "-basedir BASE-DIR +map test".
#include "gameworld.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    QTextStream err(stderr);
    if (args.size() != 2) {
        err << "usage: dravimor-gameworld BASE-DIR\n";
        return 2;
    }
    const QString error = GameWorld::write(args.at(1));
    if (!error.isEmpty()) {
        err << error << '\n';
        return 1;
    }
    return 0;
}
