#pragma once

#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

// Key sequences in the old notation.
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

} // namespace KeyNotation
