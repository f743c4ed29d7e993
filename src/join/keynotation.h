#pragma once

#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

// Key sequences in the old notation, and finding a window by its title.
namespace KeyNotation {

// One key press: the key (a lower-case letter or digit, or a blank for the
// space bar), with Alt held down or not.
struct KeyStroke
{
    QChar key;
    bool alt = false;
    friend bool operator==(const KeyStroke &, const KeyStroke &) = default;
};

// Reads the key notation: "%" holds Alt down for the key that follows, a
// blank is the space bar, any other character is its own key. "% ep" is
// Alt+Space, E, P. A "%" at the end holds Alt for nothing and is dropped.
QList<KeyStroke> parse(const QString &notation);

// Which of the window titles is the game's: the first that equals wanted
// in any letter case, or else the first that begins with it; -1 for none.
qsizetype pickWindow(const QStringList &titles, const QString &wanted);

} // namespace KeyNotation
