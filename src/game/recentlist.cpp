/*
 * Shifts the entries in place to free the front; padding first makes every index used valid.
 */
#include "game/recentlist.h"

namespace Recent {

void push(QStringList &list, const QString &address)
{
    while (list.size() < kEntries)
        list.append(QStringLiteral("-1"));
    if (list.at(0) == address)
        return;
    // Runs from the back, so each entry is copied before it is overwritten.
    for (int i = kEntries - 1; i > 0; --i)
        list[i] = list[i - 1];
    list[0] = address;
}

} // namespace Recent
