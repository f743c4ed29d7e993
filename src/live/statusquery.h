#pragma once

#include "live/livelist.h"
#include "live/querypacing.h"
#include "live/statusstore.h"

#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <deque>

class DatagramSocket;

// A server to ask for its status.
struct StatusTarget
{
    Endpoint address;
    Protocol protocol = Protocol::QuakeWorld;
    // A NetQuake server listed by a DarkPlaces master: it also answers
    // "getstatus" with its players and rules.
    bool darkPlaces = false;

    friend bool operator==(const StatusTarget &, const StatusTarget &) = default;
};

// How a listed server is asked for its status: a record whose location is
// "NetQuake" as a NetQuake server (on a list from masters, one that a
// DarkPlaces master listed, which also answers "getstatus"), any other as
// a QuakeWorld server. Nothing when its address does not read.
std::optional<StatusTarget> statusTargetOf(const RecordView &record, bool fromMasters);

// Asks many game servers for their status at once, from one non-blocking
// UDP socket on the event loop. Replies are matched to servers by their
// source address; a reply from an address not asked, or one that does not
// read as a status, is ignored. Each server gets up to pacing().tries
// queries, each waiting pacing().tryTimeoutMs for its answer; queries go
// out at no more than pacing().queriesPerSecond, every datagram counted.
// A round trip runs from the query that an answer answers to the moment
// the answer reached the socket (see DatagramSocket), however late the
// event loop reads it.
//
// With a store set, the full status of every server that answers is kept
// there: the QuakeWorld reply itself; for a DarkPlaces server, its answer
// to "getstatus" sent beside each try; for another NetQuake server, after
// its server info, the player info of each occupied slot and the chain of
// rules, in their turn, each reply awaited at most one try's time-out. A server is done
// (and finished() waits for it) once those have come or timed out;
// answered() comes as soon as its summary does.
class StatusQuery : public QObject
{
    Q_OBJECT
public:
    explicit StatusQuery(QObject *parent = nullptr);
    ~StatusQuery() override;

    // Takes effect for the queries still to send.
    void setPacing(const QueryPacing &pacing);
    QueryPacing pacing() const { return m_pacing; }
    // Where the full status goes; nullptr keeps only the summaries.
    void setStore(StatusStore *store) { m_store = store; }
    // Whether QuakeWorld servers are asked for their QTV streams too (one
    // more bit of the same query); on by default.
    void setAskStreams(bool ask) { m_askStreams = ask; }

    // Asks these servers and says finished() when every one has answered
    // or used its tries.
    void start(const QList<StatusTarget> &targets);

    // For a list that arrives in parts: add() asks more servers (starting
    // a new run when none is under way); finished() comes only after
    // endOfList(). A server already added to this run is not asked again.
    void add(const QList<StatusTarget> &targets);
    void endOfList();

    // Stops at once: no further query, answer or signal.
    void cancel();

    bool isRunning() const { return m_running; }
    // Servers added to this run; their indexes count from 0 in order.
    int count() const { return int(m_targets.size()); }

signals:
    void answered(int index, const LiveServer &server);
    void silent(int index, const StatusTarget &target); // used its tries
    void finished();

private:
    struct Target
    {
        StatusTarget target;
        int tries = 0;
        qint64 sentNs = 0;
        qint64 previousSentNs = 0; // the try before, if any
        bool open = true;          // no summary yet
        bool done = false;
        // The full status still awaited, and when it was last asked for.
        bool awaitingStatus = false;
        int awaitingPlayers = 0;
        bool awaitingRules = false;
        int queuedExtras = 0; // their queries still waiting for their turn
        qint64 extrasSentNs = 0;
        bool collecting() const { return awaitingStatus || awaitingPlayers > 0 || awaitingRules; }
    };
    struct Sent
    {
        int index;
        qint64 sentNs;
    };
    // A player or rule query waiting for its turn.
    struct Extra
    {
        int index;
        QByteArray datagram;
    };
    // When a reply reached the socket, and when it was read.
    struct Moment
    {
        qint64 arrivedNs;
        qint64 readNs;
    };

    void begin();
    void pump();
    bool resendOrGiveUp(qint64 now);
    const Sent *firstInFlight();
    bool maySend(qint64 now) const { return now >= m_nextSendNs; }
    void send(int index, qint64 now);
    void charge(qint64 now);
    void queueExtra(int index, const QByteArray &datagram);
    void sendExtras(qint64 now);
    void schedule(qint64 now);
    void readReplies();
    void take(int index, const QByteArray &datagram, Moment at);
    bool takeExtra(int index, const QByteArray &datagram, qint64 now);
    void askNetQuakeDetails(int index, int players, qint64 now);
    void expireExtras(qint64 now);
    void close(int index);
    void settle(int index);
    void finishIfDone();
    qint64 tryTimeoutNs() const { return qint64(m_pacing.tryTimeoutMs) * 1000000; }

    QueryPacing m_pacing;
    StatusStore *m_store = nullptr;
    QPointer<DatagramSocket> m_socket;
    QTimer m_timer;
    QElapsedTimer m_clock;
    QList<Target> m_targets;
    QHash<Endpoint, int> m_index;
    std::deque<int> m_fresh;     // not asked yet, in order
    std::deque<Sent> m_inFlight; // in the order sent
    std::deque<Extra> m_extras;  // player and rule queries, in the order asked
    bool m_extrasQueued = false; // since the replies were last read
    QList<int> m_collecting;     // answered, full status still awaited
    qint64 m_nextSendNs = 0;
    int m_open = 0;
    quint64 m_run = 0; // changes on every start and cancel
    bool m_running = false;
    bool m_endOfList = false;
    bool m_askStreams = true;
};
