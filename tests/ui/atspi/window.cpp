// The main window with a small list, the Find window with a search for a
// server, the "Server details" window of a server whose status is known
// (a match of it streamed on QTV), the Alerts window with an alert, the
// list filter and the proxies never to go through, shown until they are
// stopped: what the accessibility tree test reads over the desktop's
// accessibility bus.
#include "alerts/serveralerts.h"
#include "details/serverdetailswindow.h"
#include "ui/findwindow.h"
#include "windowfixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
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
    nordic.streams = {{3, "Nordic Duel", "3@127.0.0.1:28000", 4}};
    ServerDetailsWindow details;
    // A name, not an address: nothing is asked, the known status stays.
    details.follow("nordic.invalid:27500", Protocol::QuakeWorld, false, nordic, "41ms");
    details.show();
    f.window->alerts().watch().add(
        Alert{AlertKind::SlotFree, "127.0.0.1:27500", QStringLiteral("Slipgate Central")});
    f.window->alerts().showAlertsWindow();
    f.window->showFilter();
    f.window->settings().setValues([&] {
        AppSettings::Values values = f.window->settings().values();
        values.ignoredProxies = {QStringLiteral("127.0.0.9")};
        return values;
    }());
    f.window->findChild<QPushButton *>(u"proxiesButton"_s)->click();
    f.window->showFind();
    f.window->findWindow()->findChild<QLineEdit *>(u"findTextBox"_s)->setText(u"Slipgate"_s);
    // Never outlives its test, even when nobody stops it.
    QTimer::singleShot(60000, &app, &QCoreApplication::quit);
    return app.exec();
}
