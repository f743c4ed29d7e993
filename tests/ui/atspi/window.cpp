// The main window with a small list, the Find window with a search for a
// server, and the "Server details" window of a server whose status is
// known, shown until they are stopped: what the accessibility tree test
// reads over the desktop's accessibility bus.
#include "details/serverdetailswindow.h"
#include "ui/findwindow.h"
#include "windowfixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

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
    ServerDetails nordic;
    nordic.rules = {{"hostname", "Nordic Place"}, {"map", "e1m2"},     {"mode", "ffa"},
                    {"countrycode", "se"},        {"maxclients", "8"}, {"maxspectators", "2"}};
    ServerDetailsWindow details;
    // A name, not an address: nothing is asked, the known status stays.
    details.follow("nordic.invalid:27500", Protocol::QuakeWorld, false, nordic, "41ms");
    details.show();
    f.window->showFind();
    f.window->findWindow()->findChild<QLineEdit *>(u"findTextBox"_s)->setText(u"Slipgate"_s);
    // Never outlives its test, even when nobody stops it.
    QTimer::singleShot(60000, &app, &QCoreApplication::quit);
    return app.exec();
}
