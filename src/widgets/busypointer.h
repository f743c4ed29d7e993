#pragma once

#include <QPointer>
#include <QWidget>

// The busy pointer over a window while any long operation holds it. The
// operations nest (a probe may start inside Ping All and the other way
// round): the pointer comes back when the last one lets go.
class BusyPointer
{
public:
    explicit BusyPointer(QWidget *window) : m_window(window) {}

    void hold()
    {
        if (m_holds++ == 0 && m_window)
            m_window->setCursor(Qt::BusyCursor);
    }
    void release()
    {
        if (m_holds > 0 && --m_holds == 0 && m_window)
            m_window->unsetCursor();
    }

    // Holds the pointer for the time of a scope.
    class Scope
    {
    public:
        explicit Scope(BusyPointer &pointer) : m_pointer(pointer) { m_pointer.hold(); }
        ~Scope() { m_pointer.release(); }
        Scope(const Scope &) = delete;
        Scope &operator=(const Scope &) = delete;

    private:
        BusyPointer &m_pointer;
    };

private:
    QPointer<QWidget> m_window;
    int m_holds = 0;
};
