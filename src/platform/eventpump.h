#pragma once

#include <QObject>

// What a wait for a signal waits on: woken once the signal came.
class WaitWake : public QObject
{
    Q_OBJECT
public:
    bool isWoken() const { return m_woken; }
    void wake();

signals:
    void woke();

private:
    bool m_woken = false;
};

// The one way long operations wait. Where the behaviour fixes a loop of
// short sleeps, it sleeps in those steps and yields to the event queue
// between them; every other wait runs the event loop until a signal says
// the awaited thing happened. Either way, other handlers run meanwhile:
// check for cancellation after every yield and wait. Tests replace it with
// a pump whose sleeps are instant.
class EventPump
{
public:
    virtual ~EventPump() = default;
    // Let the pending window events run.
    virtual void yield() = 0;
    // Block for ms milliseconds without processing events.
    virtual void sleep(int ms) = 0;

    // Runs the event loop until sender emits signal, or for at most ms
    // (below 0: for as long as it takes). True when the signal came. A
    // signal sent before the call is not seen: look at the state first.
    template <typename Sender, typename Signal>
    bool waitFor(const Sender *sender, Signal signal, int ms)
    {
        WaitWake wake;
        QObject::connect(sender, signal, &wake, &WaitWake::wake);
        return waitUntilWoken(wake, ms);
    }

protected:
    // Runs the event loop until wake is woken or ms have passed (below 0:
    // no limit); whether it was woken.
    virtual bool waitUntilWoken(WaitWake &wake, int ms) = 0;
};

class QtEventPump final : public EventPump
{
public:
    void yield() override;
    void sleep(int ms) override;

protected:
    bool waitUntilWoken(WaitWake &wake, int ms) override;
};
