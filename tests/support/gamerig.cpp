/*
 * Starts game servers and test doubles as child processes and hands out their addresses once they
 * respond. launch() appends the new process to m_children; a status reply (game servers) or a
 * "listening on" line (master and QTV doubles) then fills in the address at back(), so nothing may
 * be launched between those two steps. m_master and m_qtv point at processes owned by that list,
 * and the wait functions read their output line by line. Stopping a child therefore also resets
 * the pointer to it.
 */
#include "gamerig.h"

#include "gameworld.h"
#include "ports.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QNetworkDatagram>
#include <QProcess>
#include <QStandardPaths>
#include <QUdpSocket>
#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace {

// Bounds the wait for a game server's first status reply, and the wait for each line a starting
// double prints.
constexpr int kStartTimeoutMs = 15000;
const QString kLoopback = u"127.0.0.1"_s;

QString findGame(const QString &name)
{
    // /usr/games is tried before PATH, since a test's PATH may lack it. The result is empty when
    // neither has the program.
    const QString inGames = QStandardPaths::findExecutable(name, {u"/usr/games"_s});
    return inGames.isEmpty() ? QStandardPaths::findExecutable(name) : inGames;
}

Endpoint loopback(quint16 port)
{
    // The address is a number with its first byte highest: 0x7f is 127 and the last 01 is 1,
    // giving 127.0.0.1.
    return Endpoint{0x7f000001u, port};
}

} // namespace

GameRig::GameRig(int secondsLimit) : m_seconds(secondsLimit) {}

GameRig::~GameRig()
{
    stopAll();
}

QString GameRig::mvdsvProgram()
{
    return findGame(u"mvdsv"_s);
}

QString GameRig::darkplacesProgram()
{
    return findGame(u"darkplaces-server"_s);
}

QString GameRig::toolProgram(const QString &name)
{
    // For masterd this is masterd/dravimor-masterd under DRAVIMOR_TOOLS_DIR.
    return QStringLiteral(DRAVIMOR_TOOLS_DIR) + u'/' + name + u"/dravimor-"_s + name;
}

std::optional<QString> GameRig::world()
{
    const QString base = m_dir.filePath(u"world"_s);
    // The flag is set only after a write without error, so a failed layout is tried again on the
    // next call.
    if (!m_worldMade) {
        m_error = GameWorld::write(base);
        if (!m_error.isEmpty())
            return std::nullopt;
        m_worldMade = true;
    }
    return base;
}

QProcess *GameRig::launch(const QString &program, const QStringList &args, const QString &log)
{
    auto process = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"HOME"_s, m_dir.path());
    process->setProcessEnvironment(env);
    process->setWorkingDirectory(m_dir.path());
    // Without a log, standard output stays a pipe that readLine() can read, and errors go to the
    // test's own. With one, both streams go to the file and readLine() would get nothing.
    if (log.isEmpty()) {
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    } else {
        process->setProcessChannelMode(QProcess::MergedChannels);
        process->setStandardOutputFile(m_dir.filePath(log));
    }
    process->start(u"timeout"_s,
                   QStringList{u"--kill-after=2"_s, QString::number(m_seconds), program} + args);
    // This tells whether timeout started. A missing program shows up later, as a server that gives
    // no status or a double that prints no line.
    if (!process->waitForStarted()) {
        m_error = u"cannot start "_s + program;
        return nullptr;
    }
    // The address stays empty until the caller learns it. The returned pointer remains valid when
    // the vector grows, because the process itself is on the heap.
    m_children.push_back(Child{std::move(process), Endpoint{}});
    return m_children.back().process.get();
}

std::optional<QByteArray> GameRig::readLine(QProcess *process, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    // Buffered lines are checked before the process state, so a whole line printed just before the
    // process ended is still returned. A last piece without a newline is not.
    while (!process->canReadLine()) {
        if (process->state() == QProcess::NotRunning || deadline.hasExpired() ||
            !process->waitForReadyRead(int(deadline.remainingTime())))
            return std::nullopt;
    }
    return process->readLine().trimmed();
}

std::optional<Endpoint> GameRig::waitUntilAnswering(QProcess *process, const Endpoint &address,
                                                    Protocol protocol, const QString &hostname)
{
    // The name goes through readableText() for the comparison with the name in the status reply.
    const QByteArray ours = StatusProtocol::readableText(hostname.toLatin1());
    QDeadlineTimer deadline(kStartTimeoutMs);
    while (!deadline.hasExpired() && process->state() == QProcess::Running) {
        if (const std::optional<ServerStatus> status = askStatus(address, protocol, 200)) {
            // A reply alone does not prove that our process holds the port. Under another name it
            // comes from a different server, so our child is stopped and the caller may try
            // another port.
            if (status->name != ours) {
                m_error = u"another server holds "_s + QString::fromLatin1(address.text());
                stopChild(process);
                return std::nullopt;
            }
            // back() is still this process, as launch() appended it just before this wait.
            m_children.back().address = address;
            return address;
        }
    }
    m_error = u"no status from "_s + QString::fromLatin1(address.text());
    stopChild(process);
    return std::nullopt;
}

std::optional<Endpoint> GameRig::startQuakeWorld(const QString &hostname,
                                                 const std::optional<Endpoint> &master,
                                                 quint16 chosenPort, const QStringList &settings)
{
    // A chosen port gets a single attempt, while 0 leaves the port to onFreeUdpPort, which calls
    // the same function with it.
    if (chosenPort)
        return startQuakeWorldOn(chosenPort, hostname, master, settings);
    return onFreeUdpPort(
        [&](quint16 port) { return startQuakeWorldOn(port, hostname, master, settings); });
}

std::optional<Endpoint> GameRig::startQuakeWorldOn(quint16 port, const QString &hostname,
                                                   const std::optional<Endpoint> &master,
                                                   const QStringList &settings)
{
    const std::optional<QString> base = world();
    if (!base)
        return std::nullopt;
    QStringList args{u"-basedir"_s,     *base,     u"-game"_s,     u"ktx"_s,
                     u"-ip"_s,          kLoopback, u"-port"_s,     QString::number(port),
                     u"+sv_progtype"_s, u"1"_s,    u"+hostname"_s, hostname,
                     u"+maxclients"_s,  u"8"_s};
    if (master)
        args += {u"+setmaster"_s, QString::fromLatin1(master->text())};
    // The caller's settings follow the defaults and come before +map, so they are in place when
    // the map loads.
    args += settings;
    args += {u"+map"_s, QLatin1StringView(GameWorld::kMapName)};
    QProcess *p = launch(mvdsvProgram(), args, u"mvdsv-%1.log"_s.arg(port));
    return p ? waitUntilAnswering(p, loopback(port), Protocol::QuakeWorld, hostname) : std::nullopt;
}

std::optional<Endpoint> GameRig::startStreamingQuakeWorld(const QString &hostname,
                                                          const std::optional<Endpoint> &master,
                                                          const QStringList &settings)
{
    // The stream port is built inside the lambda so that it follows the UDP port of each attempt.
    // The two can share a number because one is TCP and the other UDP.
    return onFreeUdpPort([&](quint16 port) {
        return startQuakeWorldOn(port, hostname, master,
                                 settings +
                                     QStringList{u"+qtv_streamport"_s, QString::number(port)});
    });
}

std::optional<Endpoint> GameRig::startNetQuake(const QString &hostname, quint16 chosenPort)
{
    if (chosenPort)
        return startNetQuakeOn(chosenPort, hostname);
    return onFreeUdpPort([&](quint16 port) { return startNetQuakeOn(port, hostname); });
}

std::optional<Endpoint> GameRig::startNetQuakeOn(quint16 port, const QString &hostname)
{
    const std::optional<QString> base = world();
    if (!base)
        return std::nullopt;
    // sv_public 0 keeps the server from announcing itself to public masters. The flood-blocking
    // times are 0 because waitUntilAnswering() may send many queries from one address in a short
    // time.
    const QStringList args{u"-basedir"_s,
                           *base,
                           u"-port"_s,
                           QString::number(port),
                           u"+net_address"_s,
                           kLoopback,
                           u"+sv_public"_s,
                           u"0"_s,
                           u"+sv_protocolname"_s,
                           u"QUAKE"_s,
                           u"+hostname"_s,
                           hostname,
                           u"+maxplayers"_s,
                           u"8"_s,
                           u"+net_getstatusfloodblockingtimeout"_s,
                           u"0"_s,
                           u"+net_connectfloodblockingtimeout"_s,
                           u"0"_s,
                           u"+map"_s,
                           QLatin1StringView(GameWorld::kMapName)};
    QProcess *p = launch(darkplacesProgram(), args, u"darkplaces-%1.log"_s.arg(port));
    return p ? waitUntilAnswering(p, loopback(port), Protocol::NetQuake, hostname) : std::nullopt;
}

QProcess *GameRig::startListening(const QString &tool, const QStringList &args)
{
    QProcess *p = launch(toolProgram(tool), args, {});
    const std::optional<QByteArray> line = p ? readLine(p, kStartTimeoutMs) : std::nullopt;
    // The prefix is 13 characters long, so mid(13) leaves just the address. A first line of
    // another form counts as a failed start.
    const std::optional<Endpoint> address =
        line && line->startsWith("listening on ") ? parseEndpoint(line->mid(13)) : std::nullopt;
    if (!address) {
        m_error = u"the %1 double did not start"_s.arg(tool);
        return nullptr;
    }
    m_children.back().address = *address;
    return p;
}

std::optional<Endpoint> GameRig::startMaster(const QStringList &args)
{
    // A later start replaces the pointer, so waitForRegistration() then reads the newer double. A
    // failed start leaves it null, and the wait returns false at once.
    m_master = startListening(u"masterd"_s, args);
    return m_master ? std::optional(m_children.back().address) : std::nullopt;
}

std::optional<Endpoint> GameRig::startQtv(const QStringList &args)
{
    // The time limit is put in front here, whereas callers of startMaster() and startStatus() pass
    // it themselves.
    m_qtv = startListening(u"qtvd"_s, QStringList{QString::number(m_seconds)} + args);
    return m_qtv ? std::optional(m_children.back().address) : std::nullopt;
}

std::optional<QByteArray> GameRig::waitForQtvLine(const QByteArray &prefix, int timeoutMs)
{
    // One deadline covers all lines read. Lines with another prefix are consumed and cannot be
    // waited for afterwards.
    QDeadlineTimer deadline(timeoutMs);
    while (m_qtv) {
        const std::optional<QByteArray> line = readLine(m_qtv, int(deadline.remainingTime()));
        if (!line)
            return std::nullopt;
        if (line->startsWith(prefix))
            return line;
    }
    return std::nullopt;
}

bool GameRig::waitForRegistration(const Endpoint &server, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    const QByteArray wanted = "registered " + server.text();
    while (m_master) {
        const std::optional<QByteArray> line = readLine(m_master, int(deadline.remainingTime()));
        if (!line)
            return false;
        // The whole line has to match, so a port that merely begins with the same digits is not
        // taken for this one. Other servers' lines are dropped: after A and B register in that
        // order, waiting for B first uses up A's line.
        if (*line == wanted)
            return true;
    }
    return false;
}

std::optional<GameRig::StatusPorts> GameRig::startStatus(const QStringList &args)
{
    QProcess *p = launch(toolProgram(u"statusd"_s), args, {});
    StatusPorts ports;
    while (p) {
        const std::optional<QByteArray> line = readLine(p, kStartTimeoutMs);
        if (!line)
            break;
        if (*line == "ready")
            return ports;
        const QList<QByteArray> parts = line->split(' ');
        const std::optional<Endpoint> e = parseEndpoint(parts.value(1));
        // Each line is a kind and an address, until "ready" ends the list. A kind other than qw,
        // nq or mute goes to raw, and value() gives an empty word instead of failing on a short
        // line.
        QList<Endpoint> *list = parts.value(0) == "qw"     ? &ports.quakeWorld
                                : parts.value(0) == "nq"   ? &ports.netQuake
                                : parts.value(0) == "mute" ? &ports.mute
                                                           : &ports.raw;
        if (e)
            list->append(*e);
    }
    m_error = u"the status double did not start"_s;
    return std::nullopt;
}

void GameRig::stop(const Endpoint &address)
{
    for (const Child &c : m_children) {
        if (c.address == address) {
            stopChild(c.process.get());
            // stopChild() erases from the vector being walked, so the loop has to end here. An
            // unknown address leaves everything running.
            return;
        }
    }
}

void GameRig::stopChild(QProcess *process)
{
    const auto it = std::find_if(m_children.begin(), m_children.end(),
                                 [process](const Child &c) { return c.process.get() == process; });
    if (it == m_children.end())
        return;
    // These pointers are reset before the erase below destroys the process they point to.
    if (process == m_master)
        m_master = nullptr;
    if (process == m_qtv)
        m_qtv = nullptr;
    process->terminate();
    // SIGTERM reaches the program through timeout, which sends SIGKILL after 2 seconds if needed.
    // Waiting 3 leaves it time for that; killing timeout earlier could leave the program running.
    if (!process->waitForFinished(3000)) {
        process->kill();
        process->waitForFinished(3000);
    }
    m_children.erase(it);
}

void GameRig::stopAll()
{
    // Every child is asked to end before any is waited for, so they shut down side by side and not
    // one after another.
    for (Child &c : m_children)
        c.process->terminate();
    for (Child &c : m_children) {
        if (!c.process->waitForFinished(3000)) {
            c.process->kill();
            c.process->waitForFinished(3000);
        }
    }
    m_children.clear();
    m_master = nullptr;
    m_qtv = nullptr;
}

bool GameRig::rcon(const Endpoint &server, const QByteArray &password, const QByteArray &command,
                   int timeoutMs)
{
    QUdpSocket socket;
    if (!socket.bind(QHostAddress(QHostAddress::AnyIPv4), 0))
        return false;
    socket.writeDatagram("\xff\xff\xff\xffrcon " + password + ' ' + command + '\n',
                         QHostAddress(server.ip), server.port);
    QDeadlineTimer deadline(timeoutMs);
    // The deadline is shared by all rounds, so unrelated datagrams do not prolong the wait.
    while (socket.waitForReadyRead(int(deadline.remainingTime()))) {
        while (socket.hasPendingDatagrams()) {
            const QNetworkDatagram d = socket.receiveDatagram();
            // The console's answer is a print: FF FF FF FF 'n' and its text.
            if (d.senderPort() == server.port && d.data().startsWith("\xff\xff\xff\xffn"))
                return !d.data().contains("Bad rcon");
        }
    }
    return false;
}

std::optional<ServerStatus> GameRig::askStatus(const Endpoint &server, Protocol protocol,
                                               int timeoutMs)
{
    QUdpSocket socket;
    if (!socket.bind(QHostAddress(QHostAddress::AnyIPv4), 0))
        return std::nullopt;
    const bool qw = protocol == Protocol::QuakeWorld;
    socket.writeDatagram(qw ? StatusProtocol::quakeWorldQuery() : StatusProtocol::netQuakeQuery(),
                         QHostAddress(server.ip), server.port);
    QDeadlineTimer deadline(timeoutMs);
    while (socket.waitForReadyRead(int(deadline.remainingTime()))) {
        while (socket.hasPendingDatagrams()) {
            const QNetworkDatagram d = socket.receiveDatagram();
            // Datagrams from other senders are skipped. The first one from the server decides,
            // even when it does not parse.
            if (d.senderAddress().toIPv4Address() != server.ip || d.senderPort() != server.port)
                continue;
            return qw ? StatusProtocol::parseQuakeWorldReply(d.data())
                      : StatusProtocol::parseNetQuakeReply(d.data());
        }
    }
    return std::nullopt;
}
