// Shut-down: every setting goes back to the store, changed or not.
#include "app/settingsvalues.h"
#include "platform/dialogs.h"
#include "platform/settingsstore.h"
#include "ui/quake.h"

#include <QCheckBox>
#include <QHash>
#include <QLineEdit>

using namespace Qt::Literals::StringLiterals;
using namespace StartupSettings;

namespace {
// Form_Load() ticks a box only when its stored text reads as 1, so these two texts restore either
// state.
QString checkText(const QCheckBox *box)
{
    return box->isChecked() ? u"1"_s : u"0"_s;
}
} // namespace

// Collects the values from the widgets first and writes them afterwards, so the order of the table
// below does not matter to the store.
void Quake::Form_Unload()
{
    if (!m_platform.settings)
        return;
    QHash<QString, QString> values{
        {u"Top"_s, formatPlace(windowTop())},
        {u"Left"_s, formatPlace(windowLeft())},
        {u"quakedir"_s, quakecommand->text()},
        {u"Height"_s, formatPlace(float(windowHeight()))},
        {u"startquest"_s, checkText(startquest)},
        {u"sortbyspeed"_s, checkText(sortbyspeed)},
        {u"sortbymap"_s, checkText(sortbymap)},
        {u"sortquest"_s, checkText(sortquest)},
        {u"startupquest"_s, checkText(startupquest)},
        {u"updatetime"_s, updatetime->text()},
        {u"updatequest"_s, checkText(updatequest)},
        {u"pingall"_s, checkText(pingallafterupdate)},
    };
    // An absent entry is written as "-1", the same text Form_Load() falls back to, so all five
    // keys are stored.
    for (int i = 0; i < 5; ++i)
        values.insert(u"recentlist"_s + QString::number(i), RecentList.value(i, u"-1"_s));
    for (int i = 0; i < 4; ++i) {
        values.insert(u"uname"_s + QString::number(i), user[i].uname->text());
        values.insert(u"uaddress"_s + QString::number(i), user[i].uaddress->text());
    }

    SettingsStore &store = *m_platform.settings;
    // QHash has no fixed order, so writeOrder() sets it. It also decides what is saved: a key
    // missing there is not written, and one missing from the table is written as an empty text.
    for (const QString &key : writeOrder())
        store.write(kSection, key, values.value(key));
    if (!store.sync())
        m_platform.dialogs->message(u"Dravimor"_s, u"Your settings could not be saved."_s);
}
