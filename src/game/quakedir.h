#pragma once

#include <QString>

// The Quake directory as the user types it (a DOS-style text ending in a
// backslash) and as this system finds it.
namespace QuakeDir {

// The text the launch works with: a text that ends in a backslash stays as
// it is, blanks included; any other text loses its leading and trailing
// blanks and gains a backslash.
QString normalised(const QString &text);

// The directory text as a path here. A leading drive ("c:") names nothing
// on this system and is dropped; a backslash separates directories. A
// text that is not absolute then is taken from base. So "c:\quake_sw\"
// is "/quake_sw", "quake\" is base + "/quake" and "\" is the root.
QString nativePath(const QString &text, const QString &base);

// The name of the file in directory whose name equals name in any letter
// case (an exact match first), or an empty text when there is none or the
// directory cannot be read.
QString findFile(const QString &directory, const QString &name);

} // namespace QuakeDir
