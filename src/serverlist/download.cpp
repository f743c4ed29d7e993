// Fetching the server-list page, converting it into slist.txt, and the
// automatic update.
#include "platform/dialogs.h"
#include "platform/eventpump.h"
#include "platform/httpfetch.h"
#include "platform/settingsstore.h"
#include "serverlist/listfile.h"
#include "serverlist/pageconvert.h"
#include "ui/quake.h"
#include "ui/tabcontrol.h"

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSaveFile>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kTitle = u"Dravimor"_s;
const QString kPageFile = u"servers.tmp"_s;
constexpr int kPollMs = 300;
constexpr int kMaxPolls = 70;

QString listHost(const SettingsStore *settings)
{
    const QString fallback = QString::fromLatin1(PageConvert::kDefaultListHost);
    return settings ? settings->read(u"Network"_s, u"listhost"_s, fallback) : fallback;
}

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

void Quake::serverget_Click()
{
    // A timer tick while an update waits must not start a second one on
    // the same files.
    if (m_updating)
        return;
    m_updating = true;

    setCursor(Qt::BusyCursor);
    serverget->setText(u"Getting"_s);
    setStatusText(u"Getting latest server list from Stomped...."_s);
    repaint();
    setUpdateControlsEnabled(false);

    const QString pagePath = appFile(kPageFile);
    if (fileSize(pagePath) != 0)
        QFile::remove(pagePath);

    if (!fetchAndConvertPage(pagePath)) {
        m_platform.dialogs->message(kTitle,
                                    u"There was a problem getting the server list."_s + u'\r' +
                                        u"You may have to restart Dravimor to try again."_s);
    }
    if (fileSize(pagePath) > 0)
        QFile::remove(pagePath);

    serverget->setEnabled(true);
    unsetCursor();
    serverget->setText(u"Servers"_s);
    maintab->setCurrentIndex(0);
    repaint();
    setUpdateControlsEnabled(true);
    m_updating = false;

    LoadServerList();
    if (pingallafterupdate->isChecked())
        pingall_Click();
}

void Quake::setUpdateControlsEnabled(bool enabled)
{
    Frame1->setEnabled(enabled);
    pingall->setEnabled(enabled);
    sort_button->setEnabled(enabled);
    if (!enabled)
        serverget->setEnabled(false);
}

// Waits for the page in short polls and converts it. True when slist.txt
// was replaced by a new list.
bool Quake::fetchAndConvertPage(const QString &pagePath)
{
    HTTP1->start(PageConvert::pageUrl(listHost(m_platform.settings)), pagePath);
    bool converted = false;
    for (int polls = 0; polls < kMaxPolls; ++polls) {
        m_platform.pump->sleep(kPollMs);
        m_platform.pump->yield();
        // Only a complete page counts: a page still coming in, or an
        // error page, must never be taken for the list.
        if (HTTP1->state() == HttpFetch::State::Done && fileSize(pagePath) > 0) {
            m_platform.pump->sleep(kPollMs);
            converted = convertPage(pagePath);
            break;
        }
    }
    // A server still trickling the page in is cut off here.
    HTTP1->abort();
    return converted;
}

bool Quake::convertPage(const QString &pagePath)
{
    QFile file(pagePath);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray page = file.read(HTTP1->sizeCap());
    file.close();
    m_platform.pump->yield();

    const PageConvert::Result result = PageConvert::convert(page);
    if (!result.hasDashes)
        return false;
    if (!replaceFile(appFile(QString::fromLatin1(ListFile::kFileName)), result.list))
        return false;
    if (!result.heading.isEmpty())
        frameBaseCaption = displayText(result.heading);
    if (result.leftOut > 0)
        setStatusText(ListFile::leftOutMessage(result.leftOut));
    return true;
}

void Quake::HTTP1_Timeout()
{
    m_platform.dialogs->message(kTitle, u"timed out"_s);
}

void Quake::Timer1_Timer()
{
    if (!updatequest->isChecked() || !pingprogress->isHidden())
        return;
    if (UpdateMinutes < std::numeric_limits<qint16>::max())
        ++UpdateMinutes;
    // Anything but a positive whole number switches the update off.
    bool ok = false;
    const qint16 minutes = updatetime->text().trimmed().toShort(&ok);
    if (!ok || minutes <= 0)
        return;
    // Reaching or passing the number: a number lowered below the count
    // already reached fires at this tick instead of never.
    if (UpdateMinutes >= minutes) {
        UpdateMinutes = 0;
        serverget_Click();
    }
}
