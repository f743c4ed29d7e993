#pragma once

#include <QString>
#include <QStringList>

// The five addresses joined most recently, entry 0 the newest; "-1" marks
// an entry that holds no address.
namespace Recent {

inline constexpr int kEntries = 5;

// Pushes address onto the front. Only entry 0 is compared: the same
// address again leaves the list unchanged, an address held further back
// is added at the front once more. The oldest entry drops out.
void push(QStringList &list, const QString &address);

} // namespace Recent
