#pragma once

// The one way long operations wait: they sleep in short fixed steps and
// yield to the event queue between them, so the window stays alive.
// Tests replace it with a pump whose sleeps are instant.
class EventPump
{
public:
    virtual ~EventPump() = default;
    // Let the pending window events run.
    virtual void yield() = 0;
    // Block for ms milliseconds without processing events.
    virtual void sleep(int ms) = 0;
};

class QtEventPump final : public EventPump
{
public:
    void yield() override;
    void sleep(int ms) override;
};
