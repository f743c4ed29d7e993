#include "app/instancechannel.h"
#include "app/startwarmup.h"
#include "app/translations.h"
#include "display/twips.h"
#include "game/gamecontrol.h"
#include "join/gamelink.h"
#include "join/qwlink.h"
#include "join/x11/x11gamewindow.h"
#include "platform/dialogs.h"
#include "platform/eventpump.h"
#include "platform/memory.h"
#include "platform/processlauncher.h"
#include "platform/settingsstore.h"
#include "ui/mainwindow.h"
#include "widgets/artwork.h"

#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QTimer>
#include <cstdio>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {
// The qw:// link among the arguments (the desktop passes it as the only
// one); an argument that begins with "qw:" at all counts as one, so that
// a broken link is refused rather than ignored.
QString linkArgument(int argc, char *argv[])
{
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (arg.startsWith(u"qw:"_s, Qt::CaseInsensitive))
            return arg;
    }
    return {};
}

QString refusedLinkText(const QString &link, const QString &problem)
{
    return QCoreApplication::translate("main", "Dravimor cannot follow the link \"%1\". %2")
        .arg(QwLink::printable(link), problem);
}

// The desktop backend that reaches the game's windows: X11 where there is
// an X server (Xwayland included); none elsewhere (Wayland alone lets no
// program type into another's window), where the game is reached through
// its command pipe.
std::unique_ptr<GameWindow> pickDesktop(EventPump *pump)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        return nullptr;
    return std::make_unique<X11GameWindow>(pump);
}

// Whether the platform's accessibility reaches screen readers over the
// session bus: it connects to the bus with the first control made.
bool accessibilityUsesBus()
{
    const QString platform = QGuiApplication::platformName();
    return platform == u"xcb"_s || platform.startsWith(u"wayland"_s);
}

// Joins the server of a link that was read strictly before.
void follow(GameControl &game, const QString &text)
{
    const QwLink::Parsed parsed = QwLink::parse(text);
    // A stream watched is no server to keep among the recent ones.
    if (parsed.ok)
        game.join(parsed.link.request(), 0, parsed.link.stream.isEmpty());
}
} // namespace

int main(int argc, char *argv[])
{
    Memory::shareOneHeap();
    const QString link = linkArgument(argc, argv);
    const QwLink::Parsed parsed = QwLink::parse(link);
    const QString channelPath = InstanceChannel::defaultPath();
    // Dravimor runs already: it takes the link, and this start ends before
    // it opens a window.
    if (parsed.ok && InstanceChannel::handOver(channelPath, link))
        return 0;
    const bool badLink = !link.isEmpty() && !parsed.ok;
    // Said on the terminal first: without a display no message box shows.
    if (badLink)
        std::fprintf(stderr, "%s\n", qPrintable(refusedLinkText(link, parsed.problem)));

    QApplication app(argc, argv);
    // The fonts are read, and the message bus reached, while the rest of
    // the start goes on. Before the application object, the font reading
    // would only slow Qt's own start.
    StartWarmUp warmUp(accessibilityUsesBus());
    QApplication::setApplicationName(QStringLiteral("Dravimor"));
    QApplication::setOrganizationName(QStringLiteral("Dravimor"));
    Translations::install(app);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        Twips::setDpi(screen->logicalDotsPerInchY());
    // Every window of the program shows its icon. It is drawn while the
    // fonts are still being read.
    QApplication::setWindowIcon(Artwork::windowIcon());
    warmUp.waitForFonts();

    QtEventPump pump;
    WidgetDialogs dialogs;
    if (badLink) {
        // Read again, so that the problem is told in the user's language.
        dialogs.message(u"Dravimor"_s, refusedLinkText(link, QwLink::parse(link).problem),
                        Dialogs::Icon::None);
        return 2;
    }
    SystemLauncher processes;
    QtSettingsStore settings;
    const std::unique_ptr<GameWindow> desktop = pickDesktop(&pump);
    GameLink gameLink(&pump, desktop.get());
    Platform platform;
    platform.pump = &pump;
    platform.dialogs = &dialogs;
    platform.processes = &processes;
    platform.settings = &settings;
    platform.gameLink = &gameLink;
    platform.installedPingScript =
        QDir(QCoreApplication::applicationDirPath())
            .filePath(QStringLiteral(DRAVIMOR_DATA_FROM_PROGRAM "/qping.bat"));

    // The directory current at start is where the companion files live.
    MainWindow window(platform, QDir::currentPath());
    dialogs.setParent(&window);
    // Later starts hand their links over to this one.
    InstanceChannel channel;
    channel.listen(channelPath);
    QObject::connect(&channel, &InstanceChannel::textReceived, &window,
                     [&window](const QString &text) {
                         window.raise();
                         window.activateWindow();
                         follow(window.game(), text);
                     });
    // Start-up runs inside the event loop, so that closing the window
    // during the first update ends the program.
    QTimer::singleShot(0, &window, [&window] { window.start(); });
    if (parsed.ok)
        QTimer::singleShot(0, &window, [&window, link] { follow(window.game(), link); });
    return app.exec();
}
