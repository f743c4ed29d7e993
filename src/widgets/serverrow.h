#pragma once

#include "widgets/controls.h"

#include <QList>

class QLabel;
class QPushButton;
class QWidget;
struct RecordView;

// The controls of one server's row, as the Servers and Recent pages show
// it: Connect (captioned with the server's name) and Ping, the row number
// and its bracket, the address, map and players boxes and the ping time.
// The controls are children of the page's widget; the row only holds them.
struct ServerRow
{
    // Where each control stands: twips relative to the parent.
    struct Places
    {
        Controls::Geometry connect, rowNumber, address, map, players, ping, pingTime, bracket;
    };

    ServerRow() = default;
    ServerRow(QWidget *parent, const Places &places);

    QList<QWidget *> controls() const;
    void setVisible(bool visible) const;
    // Shows record's name, address, map, players and ping text.
    void show(const RecordView &record) const;
    // Shows a row whose server is not at hand: caption on Connect, filler
    // in the boxes. The ping time keeps its colour.
    void showMissing(const QString &caption, const QString &filler) const;
    // The spoken names of the controls that belong to the server.
    void setServerNames(const Controls::ServerRowNames &names) const;

    QPushButton *connectButton = nullptr;
    QLabel *rowNumber = nullptr;
    QLabel *addressBox = nullptr;
    QLabel *mapBox = nullptr;
    QLabel *playersBox = nullptr;
    QPushButton *pingButton = nullptr;
    QLabel *pingTime = nullptr;
    QLabel *rowBracket = nullptr;
};
