// Start-up and shut-down of the main window: the settings store, the
// window's place, the ping script's PIF and the first update.
#include "app/settingsvalues.h"
#include "platform/dialogs.h"
#include "platform/eventpump.h"
#include "platform/settingsstore.h"
#include "ui/quake.h"
#include "ui/twips.h"

#include <QCheckBox>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

using namespace Qt::Literals::StringLiterals;
using namespace StartupSettings;

namespace {
// Ties a stored key to the check box it sets through a pointer to member, so that one loop in
// Form_Load() can serve both tables.
struct CheckSetting
{
    QString key;
    QCheckBox *Quake::*box;
    int defaultValue;
};

// In the order start-up reads them; updatetime comes between sortbymap
// and updatequest.
const CheckSetting kChecksBeforeMinutes[] = {
    {u"startquest"_s, &Quake::startquest, 1},     {u"sortquest"_s, &Quake::sortquest, 1},
    {u"startupquest"_s, &Quake::startupquest, 0}, {u"sortbyspeed"_s, &Quake::sortbyspeed, 1},
    {u"sortbymap"_s, &Quake::sortbymap, 0},
};
const CheckSetting kChecksAfterMinutes[] = {
    {u"updatequest"_s, &Quake::updatequest, 0},
    {u"pingall"_s, &Quake::pingallafterupdate, 0},
};

// Gives the screen size in twips, the unit the saved window place is compared in. Without a screen
// it assumes 1024 by 768 pixels.
QSize screenTwips()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    const QSize px = screen ? screen->geometry().size() : QSize(1024, 768);
    return {Twips::fromPx(px.width()), Twips::fromPx(px.height())};
}
} // namespace

// Restores the settings into the widgets before the window shows, then starts the first update.
// The order matters: quakestart_Click() and serverget_Click() run last, when the boxes, paths and
// addresses already hold their stored values.
void Quake::Form_Load()
{
    SettingsStore &store = *m_platform.settings;
    const auto read = [&](const QString &key, const QString &defaultValue) {
        return store.read(kSection, key, defaultValue);
    };
    // The default goes in twice, as text for a key the store lacks and as a number for
    // readCheck(). A result other than 1 leaves the box unticked.
    const auto readChecks = [&](const auto &settings) {
        for (const CheckSetting &s : settings)
            (this->*s.box)->setChecked(
                readCheck(read(s.key, QString::number(s.defaultValue)), s.defaultValue) == 1);
    };

    table.resetUnloaded();

    setWindowTop(readPlace(read(u"Top"_s, u"10"_s), 10));
    setWindowLeft(readPlace(read(u"Left"_s, u"10"_s), 10));
    setWindowHeight(qRound(readPlace(read(u"Height"_s, u"5280"_s), 5280)));
    const QSize screen = screenTwips();
    // A place saved on a larger screen could lie out of sight. At 96 dpi a pixel is 15 twips, so
    // 768 pixels are 11520, and a saved Top of 12000 goes back to 10. Only the far edges are
    // tested; a negative place is kept.
    if (windowTop() > float(screen.height()))
        setWindowTop(10);
    if (windowLeft() > float(screen.width()))
        setWindowLeft(10);

    quakecommand->setText(read(u"quakedir"_s, u"c:\\quake_sw\\"_s));
    readChecks(kChecksBeforeMinutes);
    updatetime->setText(read(u"updatetime"_s, u"10"_s));
    readChecks(kChecksAfterMinutes);
    for (int i = 0; i < 5; ++i)
        RecentList[i] = read(u"recentlist"_s + QString::number(i), u"-1"_s);
    for (int i = 0; i < 4; ++i)
        user[i].uname->setText(read(u"uname"_s + QString::number(i), u"Server Name"_s));
    for (int i = 0; i < 4; ++i)
        user[i].uaddress->setText(read(u"uaddress"_s + QString::number(i), u"IP Address"_s));

    installPingPif();

    m_platform.pump->yield();
    show();
    // Reads the box just restored above, so this has to follow readChecks().
    if (startupquest->isChecked())
        quakestart_Click();
    setScrollOffset(0);
    abortbutton->lower();
    table.resetUnloaded();
    serverget_Click();
}

void Quake::installPingPif()
{
    // Only a system that keeps program-information files has a "windir".
    const QString windir = qEnvironmentVariable("windir");
    // An unset and an empty variable both come back as an empty text and end the method here,
    // before a path is built from it.
    if (windir.isEmpty())
        return;
    const QString target = windir + u"/pif/qping.pif"_s;
    // An existing file is left as it is. The message below appears only after a successful copy; a
    // failed one, for instance into a missing directory, passes silently and start-up goes on.
    if (QFile::exists(target) || !QFile::copy(appFile(u"qping.pif"_s), target))
        return;
    m_platform.dialogs->message(u"Dravimor"_s, u"Hey...QPING.PIF isn't in your "_s + windir
                                                   + u"\\pif directory...I'll copy it there for you!"_s);
}
