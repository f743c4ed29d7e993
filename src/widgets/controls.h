#pragma once

#include "display/pingcolour.h"

#include <QFont>
#include <QString>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
struct RecordView;

// Small factories for the controls of the window's design. Positions and
// sizes are twips relative to the parent.
namespace Controls {

struct Geometry
{
    int left, top, width, height;
};

QFont arial(double points, bool bold);
QFont smallFonts(double points, bool bold);
QFont symbol(double points, bool bold);

QPushButton *button(QWidget *parent, const char *name, const QString &caption, Geometry g,
                    const QFont &font);
QLabel *label(QWidget *parent, const char *name, const QString &caption, Geometry g,
              const QFont &font);
// A label with a single-line border, centred text in the given colour.
QLabel *box(QWidget *parent, const char *name, const QString &caption, Geometry g, Rgb colour);
QLineEdit *textBox(QWidget *parent, const char *name, const QString &text, Geometry g,
                   const QFont &font, Qt::Alignment alignment);
QCheckBox *checkBox(QWidget *parent, const char *name, const QString &caption, Geometry g,
                    const QFont &font, bool checked);

void place(QWidget *widget, Geometry g);
void setTextColour(QWidget *widget, Rgb colour);
Rgb textColour(const QWidget *widget);
void setBackColour(QWidget *widget, Rgb colour);

// A ping text shown by the ping colour rule: caption and text colour.
void showPingText(QLabel *label, QByteArrayView pingText);

// Names a control for screen readers. Every change of a name is announced,
// so an unchanged name is left alone: rows refilled as the list scrolls
// stay cheap.
void setSpokenName(QWidget *control, const QString &name);
// The rule for a control that belongs to a server: what it does and for
// which server, "Ping Slipgate Central", "Ping time of Slipgate Central:
// 12ms" (SpokenNames::forServer). server is what SpokenNames::server gives.
void nameForServer(QWidget *control, const QString &action, const QString &server,
                   const QString &value = {});

// The spoken names of the controls of a row that shows a server; a row
// that shows none yet (no record) gets the bare names of its controls.
struct ServerRowNames
{
    QString connect, ping, address, map, players, pingTime;
};
ServerRowNames serverRowNames(const RecordView &record);

// A button caption (OutsideText::caption) back as the text it shows.
QString captionText(const QPushButton *button);

} // namespace Controls
