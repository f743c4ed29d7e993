#include "update/listupdater.h"

#include "live/liveupdate.h"
#include "platform/eventpump.h"
#include "platform/memory.h"
#include "serverlist/listfile.h"
#include "serverlist/pageconvert.h"
#include "serverlist/servertable.h"
#include "settings/appsettings.h"
#include "update/httpfetch.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTimer>
#include <limits>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kPageFile = u"servers.tmp"_s;
constexpr int kPollMs = 300;
constexpr int kMaxPolls = 70;
constexpr int kTimerInterval = 60000;
// The live update ends by its own deadline; this only bounds a wait that
// would otherwise have none.
constexpr int kLiveWaitSlackMs = 2000;

qint64 fileSize(const QString &path)
{
    return QFileInfo(path).size(); // 0 for a missing file
}

// Writes beside the list and renames it into place, so a crash never
// leaves half a list behind.
bool replaceFile(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

} // namespace

ListUpdater::ListUpdater(const Platform &platform, const QString &appDir, ServerTable &table,
                         const AppSettings &settings, QObject *parent)
    : QObject(parent), m_platform(platform), m_appDir(appDir), m_table(table), m_settings(settings),
      m_pageFetch(new HttpFetch(this)), m_minuteTimer(new QTimer(this)), m_heading(designCaption()),
      m_details(new ListStatus(this))
{
    m_minuteTimer->setObjectName(u"minuteTimer"_s);
    m_minuteTimer->setInterval(kTimerInterval);
    connect(m_minuteTimer, &QTimer::timeout, this, [this] { onMinuteTick(); });
    m_pageFetch->setFetcherPath(platform.pageFetcher);
    connect(m_pageFetch, &HttpFetch::timedOut, this, [this] { onFetchTimedOut(); });
    m_minuteTimer->start();
}

ListUpdater::~ListUpdater() = default;

QString ListUpdater::designCaption()
{
    return tr("Quake Servers: <Last update unknown>");
}

namespace {
constexpr int kReleaseMemoryDelayMs = 500;
}

bool ListUpdater::update()
{
    // A timer tick or a click while an update runs (its load included)
    // must not start a second one on the same files.
    if (m_updating || m_cancelled)
        return false;
    bool ranToEnd = updateOnce();
    // An automatic update that fell due meanwhile was held back: it runs
    // now, once.
    while (ranToEnd && std::exchange(m_updateDue, false))
        ranToEnd = updateOnce();
    return ranToEnd;
}

bool ListUpdater::updateOnce()
{
    m_updating = true;
    emit started(gettingText());

    bool ok = false;
    if (m_settings.values().useMasters) {
        ok = fetchLive(m_settings.values().masters);
    } else {
        const QString pagePath = QDir(m_appDir).filePath(kPageFile);
        if (fileSize(pagePath) != 0)
            QFile::remove(pagePath);
        ok = fetchAndConvertPage(pagePath);
        if (fileSize(pagePath) > 0)
            QFile::remove(pagePath);
        if (ok) {
            m_live = false;
            m_details->replace({});
        }
    }
    if (m_cancelled)
        return false;
    if (!ok) {
        emit problem(tr("There was a problem getting the server list.") + u'\r' +
                     tr("You may have to restart Dravimor to try again."));
        if (m_cancelled)
            return false;
    }
    emit fetched(ok);

    loadServerList();
    m_updating = false;
    // The page, its conversion, the transfer and the parsed copies are all
    // freed by the time the window is idle again: give that memory back.
    QTimer::singleShot(kReleaseMemoryDelayMs, this, [] { Memory::releaseFreed(); });
    if (m_cancelled)
        return false;
    emit finished();
    return true;
}

void ListUpdater::cancel()
{
    m_cancelled = true;
    m_minuteTimer->stop();
    m_pageFetch->abort();
    if (m_liveUpdate)
        m_liveUpdate->cancel();
    emit liveUpdateEnded(QPrivateSignal());
}

QString ListUpdater::gettingText() const
{
    if (!m_settings.values().useMasters)
        return tr("Getting latest server list from Stomped....");
    const QString masters =
        MasterSetting::hostsText(MasterSetting::parse(m_settings.values().masters));
    if (masters.isEmpty())
        return tr("Getting latest server list from the master servers....");
    return tr("Getting latest server list from %1....").arg(masters);
}

// Waits for the page in short polls and converts it. True when slist.txt
// was replaced by a new list.
bool ListUpdater::fetchAndConvertPage(const QString &pagePath)
{
    m_pageFetch->start(PageConvert::pageUrl(m_settings.values().listHost), pagePath);
    // The window shows that the update runs (at start: shows itself at
    // all) before the first wait.
    m_platform.pump->yield();
    bool converted = false;
    for (int polls = 0; polls < kMaxPolls && !m_cancelled; ++polls) {
        m_platform.pump->sleep(kPollMs);
        m_platform.pump->yield();
        if (m_cancelled)
            break;
        // Only a complete page counts: a page still coming in, or an
        // error page, must never be taken for the list.
        const bool done = m_pageFetch->state() == HttpFetch::State::Done;
        if (done && fileSize(pagePath) > 0) {
            m_platform.pump->sleep(kPollMs);
            converted = convertPage(pagePath);
            break;
        }
        // A transfer that has ended without a page (refused, an error
        // status, an empty page) gives nothing more to wait for; one that
        // timed out is waited for to the end, as it always was.
        if (m_pageFetch->hasFailed() || done)
            break;
    }
    // A server still trickling the page in is cut off here.
    m_pageFetch->abort();
    return converted && !m_cancelled;
}

bool ListUpdater::convertPage(const QString &pagePath)
{
    QFile file(pagePath);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray page = file.read(m_pageFetch->sizeCap());
    file.close();
    m_platform.pump->yield();
    if (m_cancelled)
        return false;

    const PageConvert::Result result = PageConvert::convert(page);
    if (!result.hasDashes)
        return false;
    if (!replaceList(result.list))
        return false;
    if (!result.heading.isEmpty())
        m_heading = displayText(result.heading);
    if (result.leftOut > 0)
        emit status(ListFile::leftOutMessage(result.leftOut));
    return true;
}

bool ListUpdater::replaceList(const QByteArray &bytes)
{
    return replaceFile(QDir(m_appDir).filePath(QString::fromLatin1(ListFile::kFileName)), bytes);
}

// Asks the masters and every listed server, the window live meanwhile; the
// wait ends when the update does (or is cancelled), so every answer is
// read as it comes. True when slist.txt holds the servers that answered.
bool ListUpdater::fetchLive(const QString &masters)
{
    if (!m_liveUpdate) {
        m_liveUpdate = new LiveUpdate(this);
        connect(m_liveUpdate, &LiveUpdate::finished, this, [this](const LiveResult &r) {
            m_liveResult = r;
            emit liveUpdateEnded(QPrivateSignal());
        });
    }
    m_liveResult.reset();
    m_liveUpdate->start(masters);
    m_platform.pump->waitFor(this, &ListUpdater::liveUpdateEnded,
                             m_liveUpdate->options().deadlineMs + kLiveWaitSlackMs);
    m_liveUpdate->cancel();
    const std::optional<LiveResult> result = std::exchange(m_liveResult, std::nullopt);
    if (m_cancelled || !result || !result->masterAnswered || !replaceList(result->list))
        return false;
    m_heading = result->heading;
    m_live = true;
    m_details->replace(result->details);
    m_livePings.clear();
    for (const LiveServer &server : std::as_const(result->servers))
        m_livePings.insert(server.address.text(), LiveList::pingText(server.roundTripMs));
    if (result->leftOut > 0)
        emit status(ListFile::leftOutMessage(result->leftOut));
    return true;
}

void ListUpdater::keepStatus(const StatusStore &answers, const QList<Endpoint> &silent)
{
    m_details->take(answers, silent);
}

void ListUpdater::loadServerList()
{
    emit loadStarted();
    // The old list goes before the new one is read.
    m_table.beginLoad();

    ListFile::Contents contents;
    {
        // A missing or unreadable list is an empty one.
        QFile file(QDir(m_appDir).filePath(QString::fromLatin1(ListFile::kFileName)));
        const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        file.close();
        contents = ListFile::parse(bytes);
    }
    // A live list shows each server's status round trip as its ping.
    if (!m_livePings.isEmpty()) {
        for (int i = 0; i < contents.records.size(); ++i)
            contents.records.setText(
                i, RecordField::PingText,
                m_livePings.value(contents.records.at(i).address.toByteArray()));
        m_livePings.clear();
    }
    const qsizetype leftOut = contents.leftOut;
    m_table.beginLoad(std::move(contents.records));
    // One record at a time, letting the window breathe between records;
    // the count rises only once a record is complete.
    while (m_table.loadNext()) {
        m_platform.pump->yield();
        if (m_cancelled)
            return;
    }
    m_table.endLoad();
    if (leftOut > 0)
        emit status(ListFile::leftOutMessage(leftOut));
    emit loaded();
}

void ListUpdater::onFetchTimedOut()
{
    if (!m_cancelled)
        emit problem(tr("timed out"));
}

void ListUpdater::onMinuteTick()
{
    if (!m_settings.values().updateAutomatically || m_automaticHeld)
        return;
    const QString &text = m_settings.values().updateMinutes;
    if (m_updateMinutes < std::numeric_limits<qint16>::max())
        ++m_updateMinutes;
    // Anything but a positive whole number switches the update off.
    bool ok = false;
    const qint16 minutes = text.trimmed().toShort(&ok);
    if (!ok || minutes <= 0)
        return;
    // Reaching or passing the number: a number lowered below the count
    // already reached fires at this tick instead of never.
    if (m_updateMinutes >= minutes) {
        m_updateMinutes = 0;
        // An update under way, or its message box, would swallow this one.
        if (m_updating)
            m_updateDue = true;
        else
            update();
    }
}
