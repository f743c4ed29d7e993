// Friends: the list is the settings'; FriendNotices tells who newly plays
// where, and its Join and Details act here.
#include "notify/friendnotices.h"
#include "ui/mainwindow.h"
#include "update/listupdater.h"

void MainWindow::wireFriends()
{
    m_friendNotices = new FriendNotices(m_table, m_updater->serverDetails(), m_appSettings, this);
    connect(m_friendNotices, &FriendNotices::joinWanted, this, [this](const QString &address) {
        join(address, JoinKind::Play, knownNeedPass(address), true);
    });
    connect(m_friendNotices, &FriendNotices::detailsWanted, this, &MainWindow::showServerDetails);
    connect(m_friendNotices, &FriendNotices::statusText, this, &MainWindow::setStatusText);
    connect(m_updater, &ListUpdater::finished, m_friendNotices, &FriendNotices::check);
}

void MainWindow::setFriends(const QStringList &names)
{
    if (names == friends())
        return;
    AppSettings::Values values = m_appSettings.values();
    values.friends = names;
    m_appSettings.setValues(values);
    m_friendNotices->forgetSeen();
}
