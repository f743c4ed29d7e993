#pragma once

#include <QPointer>
#include <QWidget>

// Freezes the painting of one window while many controls move, and
// releases it. Freezes are not counted: the first release ends one,
// whoever asked for it.
class PaintFreeze
{
public:
    void freeze(QWidget *window);
    void release();
    bool isFrozen() const { return !m_window.isNull(); }

private:
    QPointer<QWidget> m_window;
};
