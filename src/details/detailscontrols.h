#pragma once

#include <QString>
#include <QStringList>

class QLabel;
class QTableWidget;

// The controls the details window is made of, alike wherever they stand.
namespace DetailsControls {

// A value shown as plain text, selectable with the mouse.
QLabel *valueLabel(const QString &objectName);

// A read-only table of whole rows under these headers, on the dark
// background Quake's colours are made for.
QTableWidget *table(const QString &objectName, const QStringList &headers);

} // namespace DetailsControls
