// The list filter: which servers the Servers page shows, its window and
// the caption that counts what is shown.
#include "live/liststatus.h"
#include "probe/pingallrun.h"
#include "serverlist/listfile.h"
#include "ui/filterwindow.h"
#include "ui/findwindow.h"
#include "ui/mainwindow.h"
#include "ui/serverspage.h"
#include "update/listupdater.h"

using namespace Qt::Literals::StringLiterals;

void MainWindow::wireFilter()
{
    connect(m_servers, &ServersPage::filterRequested, this, &MainWindow::showFilter);
    connect(m_servers, &ServersPage::findRequested, this, &MainWindow::showFind);
    connect(m_servers, &ServersPage::shownChanged, this, &MainWindow::onShownChanged);
    // What the servers of the old list said goes with it; once the new
    // list is loaded, an open Find window searches (and asks) it.
    const auto forgetFindAnswers = [this] {
        if (m_findWindow)
            m_findWindow->forgetAnswers();
    };
    connect(m_updater, &ListUpdater::started, this, forgetFindAnswers);
    connect(m_updater, &ListUpdater::loadStarted, this, forgetFindAnswers);
    // What the servers said can move them in or out of a filtered list;
    // Ping All filters again once it has ended.
    connect(&m_updater->serverDetails(), &ListStatus::changed, this, [this] {
        if (m_servers->isFiltered() && !m_pingAll->isActive()) {
            m_servers->applyFilter();
            relayout();
        }
    });
    m_pingAll->setSelection([this] {
        QList<int> records;
        for (int position = 0; position < m_servers->shownCount(); ++position)
            records.append(m_servers->recordAt(position));
        return records;
    });
}

void MainWindow::showFilter()
{
    if (!m_filterWindow) {
        m_filterWindow = new FilterWindow(&m_countries, this);
        connect(m_filterWindow, &FilterWindow::filterChanged, this, &MainWindow::setListFilter);
    }
    m_filterWindow->setFilter(listFilter());
    m_filterWindow->show();
    m_filterWindow->raise();
    m_filterWindow->activateWindow();
}

void MainWindow::showFind()
{
    if (!m_findWindow) {
        m_findWindow = new FindWindow(m_table, this);
        m_findWindow->setPlaces(&m_countries, m_routes);
        m_findWindow->setDetailsSource([this](const RecordView &record) {
            return m_updater->serverDetails().detailsOfListed(record.address);
        });
        connect(m_findWindow, &FindWindow::connectRequested, m_servers,
                &ServersPage::connectRequested);
        connect(m_findWindow, &FindWindow::detailsRequested, this, &MainWindow::showServerDetails);
        connect(m_findWindow, &FindWindow::friendsEdited, this, &MainWindow::setFriends);
        connect(m_findWindow, &FindWindow::answersKept, m_updater, &ListUpdater::keepStatus);
    }
    m_findWindow->setFriends(friends());
    const bool wasOpen = m_findWindow->isVisible();
    m_findWindow->open();
    if (!wasOpen)
        askServersForFind();
}

void MainWindow::askServersForFind()
{
    // A list from masters came with every server's status.
    if (m_findWindow && m_findWindow->isVisible() && !m_updater->isLive())
        m_findWindow->askEveryServer();
}

void MainWindow::refreshFind()
{
    if (m_findWindow && m_findWindow->isVisible())
        m_findWindow->rebuild();
}

void MainWindow::setListFilter(const ListFilter &filter)
{
    AppSettings::Values values = m_appSettings.values();
    values.listFilter = filter;
    m_appSettings.setValues(values);
    if (m_filterWindow && m_filterWindow->filter() != filter)
        m_filterWindow->setFilter(filter);
    m_servers->setScrollOffset(0);
    m_servers->applyFilter();
    relayout();
}

void MainWindow::onShownChanged()
{
    showListCaption();
    // A new list or new status: an open Find window searches it.
    refreshFind();
}

void MainWindow::showListCaption()
{
    if (!m_table.isLoaded())
        return;
    const int count = m_table.count();
    if (!m_servers->isFiltered()) {
        m_servers->setCaption(ListFile::captionWithCount(count, m_updater->heading()));
        return;
    }
    m_servers->setCaption(tr("%1 of %2")
                              .arg(QString::number(m_servers->shownCount()),
                                   ListFile::captionWithCount(count, m_updater->heading())));
}
