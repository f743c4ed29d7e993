// One-line hints: the status bar explains the control under the mouse.
#include "ui/quake.h"

#include "ui/controls.h"
#include "ui/tabcontrol.h"

#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabBar>

using namespace Qt::Literals::StringLiterals;

// Puts this window's event filter on root and the widgets below it. Mouse tracking is needed
// because Qt otherwise sends move events only while a button is held. findChildren() already
// reaches every depth, so a deeper widget is visited more than once; Qt keeps a filter once per
// object, so its events still arrive here once.
void Quake::watchHints(QWidget *root)
{
    root->installEventFilter(this);
    root->setMouseTracking(true);
    for (QWidget *child : root->findChildren<QWidget *>())
        watchHints(child);
}

// Only looks on: after its own work each event goes to the base class, whose answer lets the
// control handle it as usual.
bool Quake::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    // The child may still be inside its constructor at this point, so no more than its QWidget
    // part can be relied on.
    case QEvent::ChildAdded:
        // Rows made by a later layout explain themselves too.
        if (auto *child = qobject_cast<QWidget *>(static_cast<QChildEvent *>(event)->child()))
            watchHints(child);
        break;
    case QEvent::MouseMove: {
        // A move that a child passed up to its parent belongs to the child.
        auto *widget = static_cast<QWidget *>(watched);
        // The position is relative to widget, which is what childAt() expects.
        const QPoint at = static_cast<QMouseEvent *>(event)->position().toPoint();
        if (widget->childAt(at))
            break;
        // No value leaves the status text as it is, while an empty string clears it.
        if (const std::optional<QString> hint = hintFor(watched))
            setStatusText(*hint);
        break;
    }
    case QEvent::MouseButtonRelease:
        if (watched == Image1)
            Image1_Click();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

std::optional<QString> Quake::rowHint(QObject *control) const
{
    // Row i stands for record offset + i: scrolled down by 20, row 3 belongs to record 23. Where
    // the table has no such record, the connect button and the address give no hint.
    const int offset = scrollOffset();
    for (int i = 0; i < rows.size(); ++i) {
        const ServerRow &row = rows[i];
        const ServerRecord *record = table.at(offset + i);
        // Taken from the caption, so the hint names the server just as the row shows it.
        const QString name = Controls::captionText(row.connect);
        if (control == row.connect)
            return record ? std::optional(u"Connect to "_s + name + u" ("_s
                                          + displayText(record->location) + u")"_s)
                          : std::nullopt;
        if (control == row.ping)
            return u"Ping "_s + name;
        if (control == row.address)
            return record ? std::optional(u"Location: "_s + displayText(record->location))
                          : std::nullopt;
        if (control == row.map)
            return u"Number of episode and map being run on server"_s;
        if (control == row.players)
            return u"Current and maximum number of users on server"_s;
        if (control == row.pingtime)
            return u"Ping time for this server"_s;
    }
    return std::nullopt;
}

std::optional<QString> Quake::pageHint(QObject *control) const
{
    for (const UserEntry &e : user) {
        if (control == e.uconnect)
            return u"Connect to server"_s;
        if (control == e.uname)
            return u"Server name"_s;
        if (control == e.uping)
            return u"Ping server"_s;
    }
    for (const RecentRow &r : recent) {
        if (control == r.rconnect)
            return u"Connect to server"_s;
        if (control == r.rping)
            return u"ping server"_s;
    }
    // Built on every call, so the update hint quotes what updatetime holds now: with 15 there it
    // ends in "every 15 minutes".
    const std::pair<QObject *, QString> settings[] = {
        {quakecommand, u"Quake directory (with trailing backslash)"_s},
        {startquest, u"Show confirmation every time Quake starts?"_s},
        {startupquest, u"Automatically start your Quake session at startup?"_s},
        {updatequest, u"Get latest serverlist every "_s + updatetime->text() + u" minutes"_s},
        {pingallafterupdate, u"Automatically ping all servers after update"_s},
        {sortquest, u"Automatically sort servers after pinging them"_s},
    };
    for (const auto &[box, text] : settings)
        if (control == box)
            return text;
    return std::nullopt;
}

// Compares pointers and returns the first match: free surfaces, top buttons, list rows, then the
// controls of the other pages. A control found nowhere gives no value.
std::optional<QString> Quake::hintFor(QObject *control) const
{
    // The free surfaces clear the status bar.
    if (control == this || control == Frame1 || control == maintab
        || control == maintab->tabBar())
        return QString();
    for (int i = 0; i < maintab->count(); ++i)
        if (control == maintab->page(i))
            return QString();

    const std::pair<QObject *, QString> buttons[] = {
        {Command1, u"Help!"_s},
        {quakestart, u"Start Quake session"_s},
        {serverget, u"Download the latest server-list from Stomped"_s},
        {pingall, u"Ping all servers (this can take a while)"_s},
        {sort_button, u"Sort servers"_s},
    };
    for (const auto &[button, text] : buttons)
        if (control == button)
            return text;
    if (std::optional<QString> hint = rowHint(control))
        return hint;
    return pageHint(control);
}
