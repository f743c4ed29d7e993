/*
 * Starts Quake through its script and sends join requests to a running game. connectTo() and
 * watch() both end in join(), which checks everything bound for the console, asks for a password
 * if one is needed, and hands the request to the platform's game link. When no game is reached,
 * the user is offered a start with the join on the command line. Starting by hand goes through
 * startQuake(), either straight to launchQuake() or by way of the start box, whose button calls
 * it. Directory and recent list live in the settings, which are changed by copying all values and
 * setting them back.
 */
#include "game/gamecontrol.h"

#include "game/quakedir.h"
#include "game/recentlist.h"
#include "game/startgamedialog.h"
#include "join/gamelink.h"
#include "join/joinlines.h"
#include "join/serveraddress.h"
#include "join/watchtarget.h"
#include "platform/dialogs.h"
#include "platform/processlauncher.h"
#include "settings/appsettings.h"

#include <QLabel>
#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace {
const QString kTitle = u"Dravimor"_s;
const QString kScript = u"q95.bat"_s;
} // namespace

// The window is also the QObject parent, so this object is deleted with it. The settings are held
// by reference and have to outlive this object.
GameControl::GameControl(const Platform &platform, const QString &appDir, AppSettings &settings,
                         QWidget *window)
    : QObject(window), m_platform(platform), m_appDir(appDir), m_settings(settings),
      m_window(window)
{
}

GameControl::~GameControl() = default;

StartGameDialog *GameControl::startBox() const
{
    // m_startBox is a QPointer: it turns null by itself once the box is deleted.
    return m_startBox;
}

bool GameControl::hasValidQuakeDir()
{
    const QString text = QuakeDir::normalised(m_settings.values().quakeDir);
    // Stored back only when normalising changed something, so a plain check does not set the
    // settings again.
    if (text != m_settings.values().quakeDir) {
        AppSettings::Values values = m_settings.values();
        values.quakeDir = text;
        m_settings.setValues(values);
    }
    // findFile() returns the name as it is on disk, in whatever letter case, or an empty text when
    // there is none; upper case makes "q95.bat" and "Q95.bat" compare alike.
    const QString found = QuakeDir::findFile(QuakeDir::nativePath(text, m_appDir), kScript);
    return found.toUpper() == u"Q95.BAT"_s;
}

void GameControl::showInvalidQuakeDir()
{
    // Emitted before the message, so that a directly connected slot has already run when the box
    // appears.
    emit settingsWanted();
    m_platform.dialogs->message(
        kTitle,
        tr("Sorry, the path entered for Quake is not valid, enter a valid path in the settings "
           "tab.") +
            QChar(13) +
            tr("Dravimor is looking for the Quake directory which has 'q95.bat' in it.  "
               "Quake uses this to connect over the Internet."));
}

void GameControl::startQuake()
{
    if (!hasValidQuakeDir()) {
        showInvalidQuakeDir();
        return;
    }
    if (!m_settings.values().showStartBox) {
        launchQuake();
        return;
    }
    // A box that still exists is used again; a new one is made only after the last was deleted.
    // Its callback starts the game with no arguments.
    if (!m_startBox)
        m_startBox = new StartGameDialog(m_window, [this] { launchQuake(); });
    m_startBox->instructions->setText(
        m_startBox->instructions->text() +
        tr(" Now running '%1'.").arg(m_settings.values().quakeDir + kScript));
    m_startBox->showCentred();
}

// The script runs through /bin/sh with the directory as its working
// directory; its name goes to the shell as an argument, never as part of
// a command line, so nothing in the directory text is ever run.
bool GameControl::launchQuake(const QStringList &args)
{
    // Read at the moment of the launch, so a directory changed while the start box was open is the
    // one used. The script is looked up again for the same reason, as the earlier check may no
    // longer hold.
    const QString text = m_settings.values().quakeDir;
    const QString dir = QuakeDir::nativePath(text, m_appDir);
    const QString script = QuakeDir::findFile(dir, kScript);
    QString problem;
    qint64 pid = 0;
    // An empty problem stands for success from here on; each failing step fills in its own
    // message.
    if (script.isEmpty())
        problem = tr("There is no 'q95.bat' in the Quake directory '%1'.").arg(text);
    else if (!m_platform.processes->startDetached(u"/bin/sh"_s, QStringList{script} + args, dir,
                                                  ProcessLauncher::Window::Normal, &pid))
        problem = tr("Quake could not be started from '%1'.").arg(text + script);
    if (problem.isEmpty()) {
        // The link learns the process id of the game just started; a platform without a link skips
        // this.
        if (m_platform.gameLink)
            m_platform.gameLink->noteGameStarted(pid);
        return true;
    }
    m_platform.dialogs->message(kTitle, problem);
    return false;
}

void GameControl::connectTo(const QString &address, bool remember)
{
    // A needPass of 0 has no bit set, so this form never leads to a password question by itself.
    connectTo(address, JoinKind::Play, 0, remember);
}

void GameControl::connectTo(const QString &address, JoinKind kind, int needPass, bool remember)
{
    join(JoinRequest(address, kind), needPass, remember);
}

// The checks run from address to stream to proxies, and a refusal returns before joinStarted is
// emitted or the recent list is touched. The request is taken by value, so a password typed here
// goes into this copy and not into the caller's.
void GameControl::join(JoinRequest request, int needPass, bool remember)
{
    // The game's console runs what follows a ";" as a command of its own:
    // only a plain address is ever sent.
    if (!ServerAddress::isValid(request.address)) {
        m_platform.dialogs->message(
            kTitle,
            tr("This is not a server address, so it was not sent to Quake. Enter a host name or "
               "IP address, optionally followed by a colon and the port (such as "
               "127.0.0.1:26000)."));
        return;
    }
    // An empty stream is an ordinary join and needs no check.
    if (!request.stream.isEmpty() && !WatchTarget::isSource(request.stream)) {
        showNotAStream();
        return;
    }
    // Each proxy of a route goes into the console as the server does.
    const QStringList proxies = request.proxies.value_or(QStringList());
    // all_of is true for an empty list, so a request without a route passes.
    if (!std::all_of(proxies.cbegin(), proxies.cend(),
                     [](const QString &proxy) { return ServerAddress::isValid(proxy); })) {
        m_platform.dialogs->message(
            kTitle, tr("A proxy on the route is not a server address, so nothing was sent to "
                       "Quake. Connect directly, or switch that proxy off in the settings."));
        return;
    }
    // Listeners hear of the join before the password question, so also of one the user then
    // cancels.
    emit joinStarted(request.address);
    // The order matters: a password already in the request settles it before needPass is looked
    // at, and the box opens only when both tests call for it. Cancelling ends the join before the
    // address is remembered.
    if (request.password.isEmpty() && JoinLines::needsPassword(needPass, request.kind) &&
        !askPassword(request.kind, request.password))
        return;
    // Remembered before the game is reached, so the address is on the list even when no game runs.
    if (remember)
        addRecent(request.address);
    // Having no link counts as having no game, which leads to the offer to start one below.
    const JoinWay way = m_platform.gameLink ? m_platform.gameLink->reach(request) : JoinWay::None;
    // Untypeable gets this message only; the offer to start a game is kept for None.
    if (way == JoinWay::Untypeable)
        m_platform.dialogs->message(
            kTitle, tr("The line could not be typed into the game's console: the keyboard has no "
                       "key for one of its characters."));
    emit recentChanged();
    if (way == JoinWay::None)
        offerStartAndJoin(request);
}

void GameControl::watch(const QString &target)
{
    // A target that parses still passes through the address and stream checks of join().
    if (const std::optional<WatchTarget::Target> t = WatchTarget::parse(target))
        join(WatchTarget::request(*t), 0, false);
    else
        showNotAStream();
}

void GameControl::showNotAStream()
{
    m_platform.dialogs->message(
        kTitle, tr("This is not a QTV stream, so it was not sent to Quake: a stream reads "
                   "NUMBER@HOST:PORT (such as 3@127.0.0.1:28000)."));
}

// Asked until the password can be sent or the user cancels. The password
// lives only in this call and the lines sent to the game.
bool GameControl::askPassword(JoinKind kind, QString &password)
{
    const QString prompt = kind == JoinKind::Observe
                               ? tr("This server asks spectators for a password. Password:")
                               : tr("This server asks players for a password. Password:");
    // A refused password brings its reason and then the question again; only a cancel leaves the
    // loop.
    while (m_platform.dialogs->askPassword(kTitle, prompt, password)) {
        const QString problem = JoinLines::passwordProblem(password);
        if (problem.isEmpty())
            return true;
        m_platform.dialogs->message(kTitle, problem);
    }
    // The text may still hold a password refused in an earlier round, so it is emptied before the
    // caller gets it back.
    password.clear();
    return false;
}

// Every game today joins a server named on its command line:
// "q95.bat +connect ADDRESS" (or +observe) passes it on. A password never
// goes on a command line, where other users can read it.
void GameControl::offerStartAndJoin(const JoinRequest &request)
{
    // Each kind other than Play is worded as watching.
    const QString question = request.kind == JoinKind::Play
                                 ? tr("Quake is not running. Start it and join %1?")
                                 : tr("Quake is not running. Start it and watch %1?");
    if (!m_platform.dialogs->question(kTitle, question.arg(JoinLines::joinTarget(request))))
        return;
    // Besides checking, this stores the normalised directory text, which launchQuake() then uses
    // as it stands.
    if (!hasValidQuakeDir()) {
        showInvalidQuakeDir();
        return;
    }
    const bool withPassword = !request.password.isEmpty();
    // With a password the game starts without any join arguments, and the user joins again later.
    // launchQuake() has already shown its own message when it fails, so nothing is added here.
    if (!launchQuake(withPassword ? QStringList{} : JoinLines::startArguments(request)))
        return;
    if (withPassword)
        m_platform.dialogs->message(
            kTitle, tr("Quake is starting. This server needs a password: once Quake runs, "
                       "join again from Dravimor to send it."));
}

// xdg-mime is given its words as a list: no shell reads them.
void GameControl::openQwLinksWithDravimor()
{
    // "xdg-mime default" ties a desktop entry to a type, and x-scheme-handler/qw is the type that
    // stands for links beginning with qw:.
    const bool started = m_platform.processes->startDetached(
        u"xdg-mime"_s, {u"default"_s, u"dravimor.desktop"_s, u"x-scheme-handler/qw"_s}, m_appDir,
        ProcessLauncher::Window::Hidden);
    m_platform.dialogs->message(
        kTitle, started ? tr("Dravimor now opens qw:// links: a link on a web page joins its "
                             "server through Dravimor.")
                        : tr("The desktop could not be told to open qw:// links with Dravimor: "
                             "xdg-mime (package xdg-utils) could not be started."));
}

const QStringList &GameControl::recentList() const
{
    return m_settings.values().recentServers;
}

void GameControl::addRecent(const QString &address)
{
    // Recent::push() changes the list in place, so it works on a copy, which goes back whole
    // through setValues().
    AppSettings::Values values = m_settings.values();
    Recent::push(values.recentServers, address);
    m_settings.setValues(values);
}
