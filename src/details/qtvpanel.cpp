/*
 * Shows a server's QTV streams with their viewers, and for a QTV proxy its sources and demos, and
 * turns a click into a watch target. follow() sets the server and empties everything, showStatus()
 * then supplies the streams and decides whether the server is a proxy, and refresh() sends the
 * repeated questions. Three queries answer asynchronously into showViewers() and showList(), which
 * store the reply and redraw from it. Row n of a table or of the stream grid stands for entry n of
 * its stored list, so the handlers go from the current row back to that list.
 */
#include "details/qtvpanel.h"

#include "details/detailscontrols.h"
#include "display/spokennames.h"
#include "join/watchtarget.h"
#include "status/quaketext.h"
#include "widgets/controls.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

QString readable(QByteArrayView quake)
{
    return QString::fromLatin1(QuakeText::readable(quake));
}

QLabel *plainLabel(const QString &objectName)
{
    return DetailsControls::valueLabel(objectName);
}

// One row at a time can be selected, as the buttons act on the current row alone. Tab leaves the
// table for the next control instead of stepping through its cells.
QTableWidget *listTable(const QString &objectName, const QStringList &headers)
{
    QTableWidget *t = DetailsControls::table(objectName, headers);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setTabKeyNavigation(false);
    return t;
}

// The row must already exist, so callers set the row count first. The table owns the new items.
void setRow(QTableWidget *t, int row, const QStringList &texts)
{
    for (int c = 0; c < texts.size(); ++c)
        t->setItem(row, c, new QTableWidgetItem(texts.at(c)));
}

// From 1048576 bytes on the size is in MB with one decimal: 1572864 gives "1.5 MB". Below that, KB
// are rounded up, so a file of 1 byte reads "1 KB" and not 0: (1 + 1023) / 1024 = 1.
QString sizeText(qint64 bytes)
{
    constexpr qint64 kKB = 1024;
    constexpr qint64 kMB = kKB * kKB;
    return bytes >= kMB
               ? QCoreApplication::translate("QtvPanel", "%1 MB")
                     .arg(double(bytes) / double(kMB), 0, 'f', 1)
               : QCoreApplication::translate("QtvPanel", "%1 KB").arg((bytes + kKB - 1) / kKB);
}

} // namespace

QtvPanel::QtvPanel(QWidget *parent) : QGroupBox(tr("QTV"), parent)
{
    setObjectName(u"qtvBox"_s);
    // Comes first: the answers connected below and updateVisibility() use the controls made here.
    buildControls();
    connect(&m_viewersQuery, &QtvViewersQuery::answered, this, &QtvPanel::showViewers);
    // The lambdas add which list was asked for, so both queries can share showList().
    connect(&m_sourcesQuery, &QtvListQuery::finished, this,
            [this](const QtvLists::Reply &r, const QString &p) {
                showList(r, p, QtvLists::Kind::Sources);
            });
    connect(&m_demosQuery, &QtvListQuery::finished, this,
            [this](const QtvLists::Reply &r, const QString &p) {
                showList(r, p, QtvLists::Kind::Demos);
            });
    updateVisibility();
}

void QtvPanel::buildControls()
{
    auto *grid = new QGridLayout;
    // All rows are made once, up to the limit; showStreams() later only fills, shows or hides
    // them.
    for (int i = 0; i < DetailsLimits::kMaxStreams; ++i) {
        StreamRow row{plainLabel(u"qtvStreamLabel%1"_s.arg(i)),
                      plainLabel(u"qtvViewersLabel%1"_s.arg(i)), new QPushButton(tr("Watch"))};
        row.watch->setObjectName(u"qtvWatchButton%1"_s.arg(i));
        // Captures the row and not an address, so a click uses the stream the row shows at that
        // moment. The check covers a stream list that has become shorter than the grid.
        connect(row.watch, &QPushButton::clicked, this, [this, i] {
            if (i < m_streams.size())
                emit watchRequested(QString::fromLatin1(m_streams.at(i).address));
        });
        row.viewers->setWordWrap(true);
        grid->addWidget(row.caption, i, 0);
        grid->addWidget(row.viewers, i, 1);
        grid->addWidget(row.watch, i, 2);
        grid->setColumnStretch(0, 1);
        grid->setColumnStretch(1, 2);
        m_rows.append(row);
    }
    m_problem = plainLabel(u"qtvProblemLabel"_s);
    m_sources = listTable(u"qtvSourcesTable"_s, {tr("Stream"), tr("Server"), tr("Name")});
    m_watchSource = new QPushButton(tr("&Watch this source"));
    m_watchSource->setObjectName(u"qtvWatchSourceButton"_s);
    m_showDemos = new QPushButton(tr("Show &demos"));
    m_showDemos->setObjectName(u"qtvShowDemosButton"_s);
    m_demos = listTable(u"qtvDemosTable"_s, {tr("Demo"), tr("Size")});
    m_playDemo = new QPushButton(tr("&Play demo"));
    m_playDemo->setObjectName(u"qtvPlayDemoButton"_s);
    Controls::setSpokenName(m_sources, tr("Game servers the QTV proxy streams from"));
    Controls::setSpokenName(m_demos, tr("Demos the QTV proxy keeps"));
    Controls::setSpokenName(m_problem, tr("What the QTV proxy said"));
    connect(m_watchSource, &QPushButton::clicked, this, &QtvPanel::watchSelectedSource);
    // Activating a cell does the same as the button; the slot ignores the signal's row and column
    // and reads the current row itself.
    connect(m_sources, &QTableWidget::cellActivated, this, &QtvPanel::watchSelectedSource);
    connect(m_playDemo, &QPushButton::clicked, this, &QtvPanel::playSelectedDemo);
    connect(m_demos, &QTableWidget::cellActivated, this, &QtvPanel::playSelectedDemo);
    connect(m_showDemos, &QPushButton::clicked, this, [this] {
        if (m_server)
            m_demosQuery.start(*m_server, QtvLists::Kind::Demos);
    });
    for (QTableWidget *t : {m_sources, m_demos})
        connect(t, &QTableWidget::currentCellChanged, this, &QtvPanel::enableListButtons);
    auto *proxyButtons = new QHBoxLayout;
    proxyButtons->addWidget(m_watchSource);
    proxyButtons->addWidget(m_showDemos);
    proxyButtons->addWidget(m_playDemo);
    proxyButtons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(m_sources);
    layout->addWidget(m_demos);
    layout->addLayout(proxyButtons);
    layout->addWidget(m_problem);
}

QString QtvPanel::proxy() const
{
    return m_server ? QString::fromLatin1(m_server->text()) : QString();
}

// The lists are emptied before their tables, because dropping rows can change the current cell and
// so run enableListButtons(), which checks the row against the list. Resetting m_proxy makes the
// next proxy status count as new, so its sources are asked at once.
void QtvPanel::follow(const std::optional<Endpoint> &server)
{
    m_server = server;
    m_streams.clear();
    m_viewerNames.clear();
    m_proxy = false;
    m_sourceList.clear();
    m_demoList.clear();
    m_viewersQuery.cancel();
    m_sourcesQuery.cancel();
    m_demosQuery.cancel();
    m_problem->clear();
    m_sources->setRowCount(0);
    m_demos->setRowCount(0);
    showStreams();
    updateVisibility();
}

void QtvPanel::showStatus(const ServerDetails &details)
{
    m_streams = details.streams;
    // Worked out before m_proxy is overwritten: the sources are asked on the change from no proxy
    // to proxy, not at each status. Later asks come from refresh().
    const bool becameProxy = !m_proxy && QtvStreams::isProxy(details);
    m_proxy = QtvStreams::isProxy(details);
    showStreams();
    updateVisibility();
    if (becameProxy)
        askSources();
}

void QtvPanel::refresh()
{
    if (!m_server)
        return;
    if (!m_streams.isEmpty())
        m_viewersQuery.ask(*m_server);
    // The count moves only for a proxy. With a limit of 5, four refreshes after an ask just count
    // and the fifth asks again.
    if (m_proxy && ++m_refreshesSinceSources >= kRefreshesPerSourceList)
        askSources();
}

void QtvPanel::stop()
{
    m_viewersQuery.cancel();
    m_sourcesQuery.cancel();
    m_demosQuery.cancel();
}

// The count restarts even when an ask is still running and no new one is started, so the next
// attempt waits for another full round of refreshes.
void QtvPanel::askSources()
{
    m_refreshesSinceSources = 0;
    if (m_server && !m_sourcesQuery.isRunning())
        m_sourcesQuery.start(*m_server, QtvLists::Kind::Sources);
}

// Redraws the grid from m_streams and m_viewerNames, and so runs when either changes. Names from
// the last answer stay in use across new statuses until the next answer replaces them.
void QtvPanel::showStreams()
{
    for (int i = 0; i < m_rows.size(); ++i) {
        const StreamRow &row = m_rows.at(i);
        const bool shown = i < m_streams.size();
        row.caption->setVisible(shown);
        row.viewers->setVisible(shown);
        // Watch is hidden separately because its visibility otherwise depends on the address.
        // Skipping the rest keeps m_streams.at(i) within range.
        if (!shown) {
            row.watch->hide();
            continue;
        }
        const QtvStream &s = m_streams.at(i);
        row.caption->setText(QtvStreams::caption(s));
        QStringList names;
        for (const QtvStreams::Viewers &v : std::as_const(m_viewerNames)) {
            // Viewers belong to a stream by its number, not by their place in the answer.
            if (v.number == s.number) {
                for (const QByteArray &name : v.names)
                    names << readable(name);
            }
        }
        row.viewers->setText(names.join(u", "_s));
        // A stream that names nowhere to watch, or nowhere that reads as
        // an address, is shown without Watch.
        const bool watchable = WatchTarget::parse(QString::fromLatin1(s.address)).has_value();
        row.watch->setVisible(watchable);
        Controls::setSpokenName(row.watch, tr("Watch %1 on QTV").arg(QtvStreams::shownName(s)));
        // Read with its value, also while no viewer's name is known.
        Controls::setSpokenName(
            row.viewers, tr("Watching %1: %2")
                             .arg(QtvStreams::shownName(s),
                                  names.isEmpty() ? tr("no names known") : names.join(u", "_s)));
    }
}

void QtvPanel::showViewers(const QList<QtvStreams::Viewers> &viewers)
{
    m_viewerNames = viewers;
    showStreams();
}

void QtvPanel::showList(const QtvLists::Reply &reply, const QString &problem, QtvLists::Kind kind)
{
    // A problem reported by the query goes before an error text in the proxy's reply. With
    // neither, the label is emptied, which also removes an earlier message.
    QString said = problem;
    if (said.isEmpty() && !reply.error.isEmpty())
        said = tr("The QTV proxy says: %1").arg(readable(reply.error));
    m_problem->setText(said);
    Controls::setSpokenName(m_problem,
                            SpokenNames::forServer(tr("What the QTV proxy said"), {}, said));
    if (kind == QtvLists::Kind::Sources) {
        // Stored before the row count changes, since that can move the current cell and make
        // enableListButtons() read the list. The demos below keep the same order.
        m_sourceList = reply.sources;
        m_sources->setRowCount(int(m_sourceList.size()));
        for (int row = 0; row < m_sourceList.size(); ++row) {
            const QtvLists::Source &s = m_sourceList.at(row);
            setRow(m_sources, row,
                   {QString::number(s.id), readable(s.server), readable(s.hostname)});
        }
        m_sources->resizeColumnsToContents();
    } else {
        m_demoList = reply.demos;
        m_demos->setRowCount(int(m_demoList.size()));
        for (int row = 0; row < m_demoList.size(); ++row) {
            const QtvLists::Demo &d = m_demoList.at(row);
            setRow(m_demos, row, {readable(d.file), sizeText(d.size)});
        }
        m_demos->resizeColumnsToContents();
    }
    updateVisibility();
}

// The current row is -1 when nothing is chosen. No signal goes out when no target can be made from
// the proxy and the source's id.
void QtvPanel::watchSelectedSource()
{
    const int row = m_sources->currentRow();
    if (row < 0 || row >= m_sourceList.size())
        return;
    if (const auto target = WatchTarget::streamOn(proxy(), m_sourceList.at(row).id))
        emit watchRequested(target->text());
}

void QtvPanel::playSelectedDemo()
{
    const int row = m_demos->currentRow();
    if (row < 0 || row >= m_demoList.size())
        return;
    if (const auto target =
            WatchTarget::demoOn(proxy(), QString::fromLatin1(m_demoList.at(row).file)))
        emit watchRequested(target->text());
}

// The range checks come before the name check, so at(demo) is not reached with row -1 or past the
// end. A demo whose name WatchTarget does not accept can be selected but not played.
void QtvPanel::enableListButtons()
{
    const int source = m_sources->currentRow();
    m_watchSource->setEnabled(source >= 0 && source < m_sourceList.size());
    const int demo = m_demos->currentRow();
    m_playDemo->setEnabled(demo >= 0 && demo < m_demoList.size() &&
                           WatchTarget::isDemoName(QString::fromLatin1(m_demoList.at(demo).file)));
}

// "Show demos" is visible for a proxy even without demos, as it is the way to ask for them; the
// demo table and its button appear once the list has entries. The buttons are set last, from the
// lists as they now are.
void QtvPanel::updateVisibility()
{
    setVisible(!m_streams.isEmpty() || m_proxy);
    for (QWidget *w : std::initializer_list<QWidget *>{m_sources, m_watchSource, m_showDemos})
        w->setVisible(m_proxy);
    m_demos->setVisible(m_proxy && !m_demoList.isEmpty());
    m_playDemo->setVisible(m_proxy && !m_demoList.isEmpty());
    enableListButtons();
}
