#pragma once

#include <QString>
#include <QStringView>

// Text that comes from outside (a server's or a player's name, a map, a
// rule, the list page, a master) is shown as exactly what it says, never
// read as markup, a mnemonic or a placeholder, and never at any length.
// Each surface that reads more than plain characters has its own way in:
//   - a label: setTextFormat(Qt::PlainText) (Controls::label does);
//   - inside our own rich text (Quake's colours, a notification's body):
//     escaped();
//   - a tooltip, which Qt reads as rich text whenever it looks like some:
//     toolTip();
//   - a menu entry, a button, a group box or tab title, where '&' marks a
//     mnemonic: caption();
//   - a window title, where "[*]" marks unsaved changes: windowTitle();
//   - QString::arg with all its arguments at once (.arg(name, frags)):
//     a chained .arg() reads the "%1" of a name as a place to fill.
namespace OutsideText {

// A name or a line longer than this is cut, with an ellipsis.
inline constexpr qsizetype kMaxChars = 200;

// text cut to at most max characters (an ellipsis in place of the rest);
// a surrogate pair is never split.
QString bounded(QStringView text, qsizetype max = kMaxChars);

// Bounded and escaped, for a place inside our own rich text.
QString escaped(QStringView text, qsizetype max = kMaxChars);

// Rich text that shows text as it is: each line bounded, blanks and line
// breaks kept.
QString toolTip(QStringView text);

// Bounded, "&" doubled so that it shows as itself, a tab as a blank (in
// a menu entry a tab starts the shortcut's column).
QString caption(QStringView text);

// Bounded, with a "[*]" that shows as itself.
QString windowTitle(QStringView text);

} // namespace OutsideText
