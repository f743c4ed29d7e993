// Renders the main window with a list file to a PNG picture:
//   dravimor-screenshot APPDIR OUT.png [HEIGHT_TWIPS] [TAB]
#include "platform/dialogs.h"
#include "platform/eventpump.h"
#include "platform/processlauncher.h"
#include "ui/mainwindow.h"
#include "update/listupdater.h"
#include "widgets/tabcontrol.h"

#include <QApplication>
#include <QPixmap>
#include <cstdio>

// Builds the real window on stack-held platform services, loads its server list, optionally
// switches tab, then grabs the widget into an image file, giving events a turn before the load and
// before the grab.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // Qt has already removed its own options, such as -platform, so they don't shift the positions
    // read below.
    const QStringList args = QApplication::arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: dravimor-screenshot APPDIR OUT.png [HEIGHT] [TAB]\n");
        return 2;
    }
    // Platform keeps bare pointers to these three, so they are declared before the window and
    // destroyed after it.
    QtEventPump pump;
    WidgetDialogs dialogs;
    SystemLauncher processes;
    Platform platform;
    platform.pump = &pump;
    platform.dialogs = &dialogs;
    platform.processes = &processes;

    MainWindow window(platform, args[1]);
    window.setWindowHeight(args.size() > 3 ? args[3].toInt() : 5280);
    window.show();
    pump.yield();
    window.updater().loadServerList();
    if (args.size() > 4)
        window.findChild<TabControl *>(QStringLiteral("tabs"))->setCurrentIndex(args[4].toInt());
    pump.yield();
    // The file suffix picks the image format; an unknown one makes save() fail.
    if (!window.grab().save(args[2])) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(args[2]));
        return 1;
    }
    return 0;
}
