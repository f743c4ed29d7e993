#pragma once

#include <QWidget>

class QLabel;
class QPushButton;
class Quake;

// The start box: tells the user how to get from the game back to this
// window before the game is started. Closing it discards it, so every
// opening starts from its design.
class Quakestartform : public QWidget
{
    Q_OBJECT
public:
    explicit Quakestartform(Quake *owner);

    QLabel *Label1 = nullptr;
    QLabel *Image1 = nullptr;
    QPushButton *startquake = nullptr;
    QPushButton *cancelstartquake = nullptr;

    void startquake_Click();
    void cancelstartquake_Click();

    // Places the box in the middle of its screen.
    void centre();

private:
    Quake *m_owner;
};
