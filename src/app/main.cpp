#include "platform/dialogs.h"
#include "platform/eventpump.h"
#include "platform/processlauncher.h"
#include "platform/settingsstore.h"
#include "platform/x11gamewindow.h"
#include "ui/mainwindow.h"
#include "display/twips.h"

#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QTimer>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Dravimor"));
    QApplication::setOrganizationName(QStringLiteral("Dravimor"));
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        Twips::setDpi(screen->logicalDotsPerInchY());

    QtEventPump pump;
    WidgetDialogs dialogs;
    SystemLauncher processes;
    QtSettingsStore settings;
    X11GameWindow game(&pump);
    Platform platform;
    platform.pump = &pump;
    platform.dialogs = &dialogs;
    platform.processes = &processes;
    platform.settings = &settings;
    platform.game = &game;

    // The directory current at start is where the companion files live.
    MainWindow window(platform, QDir::currentPath());
    dialogs.setParent(&window);
    // Start-up runs inside the event loop, so that closing the window
    // during the first update ends the program.
    QTimer::singleShot(0, &window, [&window] { window.start(); });
    return app.exec();
}
