#include "ezquakeclient.h"

#include "clientdata.h"
#include "gameworld.h"
#include "join/commandpipe.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QUdpSocket>
#include <sys/stat.h>

using namespace Qt::Literals::StringLiterals;

QString EzQuakeClient::program()
{
    // The real binary, not the wrapper in /usr/games.
    return u"/usr/lib/games/ezquake/ezquake"_s;
}

bool EzQuakeClient::isInstalled()
{
    return QFile::exists(program());
}

EzQuakeClient::EzQuakeClient(int secondsLimit) : m_seconds(secondsLimit) {}

EzQuakeClient::~EzQuakeClient()
{
    // The client has to end before m_base goes, since that removes the folder it works in.
    stop();
}

QString EzQuakeClient::layOut()
{
    if (!m_base.isValid())
        return u"no temporary folder"_s;
    // An empty text means success here and in layOut() itself; start() takes anything else as the
    // reason for failing.
    const QString problem = ClientData::write(m_base.path(), GameWorld::mapBytes());
    if (!problem.isEmpty())
        return problem;
    // The server's map, as the client must have it; the client writes its
    // console to qw/qconsole.log when that folder exists.
    if (!QDir(m_base.path()).mkpath(u"id1/maps"_s) || !QDir(m_base.path()).mkpath(u"qw"_s))
        return u"cannot make the game folders"_s;
    QFile map(m_base.filePath(u"id1/maps/%1.bsp"_s.arg(QLatin1StringView(GameWorld::kMapName))));
    // An empty map counts as a failure too. The file is closed on return, so its bytes are written
    // out before the client is launched.
    if (!map.open(QIODevice::WriteOnly) || map.write(GameWorld::mapBytes()) <= 0)
        return u"cannot write the map"_s;
    return {};
}

bool EzQuakeClient::start()
{
    m_error = layOut();
    if (!m_error.isEmpty())
        return false;
    // The client makes its pipe under the user's login name, in /tmp
    // whatever its HOME.
    const QString pipe = CommandPipe::candidatePaths(u"/tmp"_s, CommandPipe::loginName()).first();
    m_pipeMade = QFileInfo::exists(pipe) ? QString() : pipe;
    m_process = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"HOME"_s, m_base.path());
    m_process->setProcessEnvironment(env);
    m_process->setWorkingDirectory(m_base.path());
    m_process->setProcessChannelMode(QProcess::MergedChannels);
    m_process->setStandardOutputFile(m_base.filePath(u"client.out"_s));
    m_process->setStandardInputFile(QProcess::nullDevice());
    // The client fetches a list of broadcasts from the Internet as it
    // starts: the address set early points it to loopback instead.
    const QStringList args{u"-s"_s, u"TERM"_s, u"--kill-after=5"_s, QString::number(m_seconds),
                           program(), u"-basedir"_s, m_base.path(), u"-window"_s, u"-nosound"_s,
                           u"-condebug"_s, u"-width"_s, u"320"_s, u"-height"_s, u"240"_s, u"+set"_s,
                           u"qtv_api_url"_s, u"http://127.0.0.1:1/"_s, u"+vid_fullscreen"_s, u"0"_s,
                           u"+name"_s, u"dravimor"_s, u"+cl_maxfps"_s, u"30"_s, u"+sys_yieldcpu"_s,
                           u"1"_s,
                           // The made-up world is open to the void, where
                           // nothing is drawn: cleared, it shows no leftovers
                           // of the console.
                           u"+gl_clear"_s, u"1"_s};
    m_process->start(u"timeout"_s, args);
    if (!m_process->waitForStarted()) {
        m_error = u"ezQuake did not start"_s;
        return false;
    }
    if (!QTest::qWaitFor([this] { return consoleLog().contains(u"Initialized"_s) || !isRunning(); },
                         30000) ||
        !isRunning()) {
        m_error = u"ezQuake did not come up: "_s + consoleTail();
        return false;
    }
    return true;
}

void EzQuakeClient::stop()
{
    if (!m_process)
        return;
    m_process->terminate();
    if (!m_process->waitForFinished(10000))
        m_process->kill();
    m_process->waitForFinished(5000);
    m_process.reset();
    // Only the pipe itself, never what else may have come to that path.
    struct stat made = {};
    if (!m_pipeMade.isEmpty() && ::lstat(QFile::encodeName(m_pipeMade).constData(), &made) == 0 &&
        S_ISFIFO(made.st_mode))
        QFile::remove(m_pipeMade);
    m_pipeMade.clear();
}

bool EzQuakeClient::isRunning() const
{
    // False before start() and after stop(), when there is no process. What is asked is the state
    // of timeout, which lasts as long as the client does.
    return m_process && m_process->state() == QProcess::Running;
}

QString EzQuakeClient::consoleLog() const
{
    QFile log(m_base.filePath(u"qw/qconsole.log"_s));
    // No file yet gives an empty text, so start() can poll before the client has made its log.
    // Latin-1 has a character for every byte, so no console output fails to decode.
    return log.open(QIODevice::ReadOnly) ? QString::fromLatin1(log.readAll()) : QString();
}

WhoIsOn whoIsOn(const Endpoint &server)
{
    QUdpSocket socket;
    socket.writeDatagram(QByteArray("\xff\xff\xff\xffstatus 23\n", 14), QHostAddress(server.ip),
                         server.port);
    if (!socket.waitForReadyRead(500))
        return {-1, -1};
    QByteArray reply(int(socket.pendingDatagramSize()), '\0');
    socket.readDatagram(reply.data(), reply.size());
    WhoIsOn who;
    const QList<QByteArray> lines = reply.split('\n');
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QList<QByteArray> fields = lines[i].simplified().split(' ');
        if (fields.size() < 4)
            continue;
        const bool spectator =
            fields[1] == "S" || fields[1] == "-9999" || fields[3].startsWith('-');
        ++(spectator ? who.spectators : who.players);
    }
    return who;
}
