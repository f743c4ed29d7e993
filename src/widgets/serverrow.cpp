/*
 * Builds the controls of a server's row on a parent widget and fills them from a record or with
 * filler. The constructor sets placeholder texts, which stay until show() or showMissing()
 * replaces them; spoken names are set apart, by setServerNames(). The methods are const because
 * they change the widgets pointed to, not the pointers.
 */
#include "widgets/serverrow.h"

#include "display/outsidetext.h"
#include "serverlist/serverrecord.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;
using namespace Controls;

ServerRow::ServerRow(QWidget *parent, const Places &places)
{
    connectButton =
        button(parent, "connectButton", QCoreApplication::translate("ServerRow", "Connect"),
               places.connect, arial(8.25, true));
    rowNumber = label(parent, "rowNumber", u"#"_s, places.rowNumber, smallFonts(6.75, true));
    rowNumber->setAlignment(Qt::AlignCenter);
    addressBox = box(parent, "addressBox", QCoreApplication::translate("ServerRow", "address"),
                     places.address, Colours::Blue);
    mapBox = box(parent, "mapBox", QCoreApplication::translate("ServerRow", "map"), places.map,
                 Colours::Purple);
    playersBox = box(parent, "playersBox", QCoreApplication::translate("ServerRow", "players"),
                     places.players, Colours::Purple);
    pingButton = button(parent, "pingButton", QCoreApplication::translate("ServerRow", "Ping"),
                        places.ping, arial(8.25, true));
    pingTime = box(parent, "pingTime", u"?"_s, places.pingTime, Colours::Blue);
    rowBracket = label(parent, "rowBracket", u"["_s, places.bracket, symbol(18, true));
    rowBracket->setAlignment(Qt::AlignCenter);
    QWidget::setTabOrder(connectButton, pingButton);
}

QList<QWidget *> ServerRow::controls() const
{
    // setVisible() works from this list: a control left out would stay on screen when the row is
    // hidden.
    return {connectButton, rowNumber,  addressBox, mapBox,
            playersBox,    pingButton, pingTime,   rowBracket};
}

void ServerRow::setVisible(bool visible) const
{
    // A default-constructed row holds null pointers, so a built row must take its place before
    // this or the filling methods are called.
    for (QWidget *w : controls())
        w->setVisible(visible);
}

void ServerRow::show(const RecordView &record) const
{
    connectButton->setText(OutsideText::caption(displayText(record.name)));
    addressBox->setText(displayText(record.address));
    mapBox->setText(displayText(record.map));
    // Users 3 and maxusers 8 read "3/8".
    playersBox->setText(displayText(record.users) + u'/' + displayText(record.maxusers));
    showPingText(pingTime, record.pingtext);
}

void ServerRow::showMissing(const QString &caption, const QString &filler) const
{
    connectButton->setText(OutsideText::caption(caption));
    // The ping time gets plain setText() here, not showPingText() as in show(), so only its text
    // changes.
    for (QLabel *b : {addressBox, mapBox, playersBox, pingTime})
        b->setText(filler);
}

void ServerRow::setServerNames(const ServerRowNames &names) const
{
    // The row number and the bracket get no spoken name here.
    setSpokenName(connectButton, names.connect);
    setSpokenName(pingButton, names.ping);
    setSpokenName(addressBox, names.address);
    setSpokenName(mapBox, names.map);
    setSpokenName(playersBox, names.players);
    setSpokenName(pingTime, names.pingTime);
}
