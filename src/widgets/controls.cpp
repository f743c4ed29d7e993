/*
 * Builds the window's labels, buttons and input fields from a name, a text, a font and a rectangle
 * in twips, and later changes their colours and spoken names. Each factory gives its widget to the
 * parent, which owns and deletes it, and positions it through place. Colours travel as Rgb and are
 * written into the widget's own palette, where textColour can read them back. The spoken names of
 * a server's row are put together here from its record, with the wording left to SpokenNames.
 */
#include "widgets/controls.h"

#include "display/outsidetext.h"
#include "display/spokennames.h"
#include "display/twips.h"
#include "serverlist/serverrecord.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <limits>

using namespace Qt::Literals::StringLiterals;

namespace Controls {

namespace {
// The family list replaces the single family, so Qt tries the fallback when the first is not
// installed. The size is set separately because it may be fractional, such as the 8.25 points of
// box, which the QFont constructor cannot take.
QFont font(const QString &family, const QString &fallback, double points, bool bold)
{
    QFont f(family);
    f.setFamilies({family, fallback});
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

QColor qcolour(Rgb c)
{
    return QColor(c.r, c.g, c.b);
}
} // namespace

// Arial comes as its metric twin Liberation Sans; the old bitmap "Small
// Fonts" and the symbol font of the brackets as DejaVu Sans.
QFont arial(double points, bool bold)
{
    return font(u"Arial"_s, u"Liberation Sans"_s, points, bold);
}

QFont smallFonts(double points, bool bold)
{
    return font(u"DejaVu Sans"_s, u"Liberation Sans"_s, points, bold);
}

QFont symbol(double points, bool bold)
{
    return font(u"DejaVu Sans"_s, u"Liberation Sans"_s, points, bold);
}

void place(QWidget *widget, Geometry g)
{
    widget->setGeometry(Twips::rect(g.left, g.top, g.width, g.height));
}

QPushButton *button(QWidget *parent, const char *name, const QString &caption, Geometry g,
                    const QFont &font)
{
    // Qt reads a single ampersand in a button's text as a shortcut marker, so the caption is
    // converted first; captionText turns it back.
    auto *b = new QPushButton(OutsideText::caption(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setFont(font);
    b->setMouseTracking(true);
    // Tab reaches the button, but a click leaves the keyboard focus where it was.
    b->setFocusPolicy(Qt::TabFocus);
    place(b, g);
    return b;
}

QLabel *label(QWidget *parent, const char *name, const QString &caption, Geometry g,
              const QFont &font)
{
    auto *l = new QLabel(caption, parent);
    l->setObjectName(QString::fromLatin1(name));
    // Without this QLabel guesses the format, and a text that looks like HTML would be rendered as
    // markup instead of shown as it stands.
    l->setTextFormat(Qt::PlainText);
    l->setFont(font);
    l->setMouseTracking(true);
    place(l, g);
    return l;
}

QLabel *box(QWidget *parent, const char *name, const QString &caption, Geometry g, Rgb colour)
{
    QLabel *l = label(parent, name, caption, g, arial(8.25, true));
    l->setFrameShape(QFrame::Box);
    l->setFrameShadow(QFrame::Plain);
    l->setLineWidth(1);
    l->setAlignment(Qt::AlignCenter);
    setTextColour(l, colour);
    return l;
}

QLineEdit *textBox(QWidget *parent, const char *name, const QString &text, Geometry g,
                   const QFont &font, Qt::Alignment alignment)
{
    auto *e = new QLineEdit(text, parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setFont(font);
    e->setAlignment(alignment);
    e->setMouseTracking(true);
    e->setTextMargins(0, 0, 0, 0);
    // Stored texts come back whole, however long.
    e->setMaxLength(std::numeric_limits<int>::max());
    place(e, g);
    return e;
}

QCheckBox *checkBox(QWidget *parent, const char *name, const QString &caption, Geometry g,
                    const QFont &font, bool checked)
{
    auto *c = new QCheckBox(caption, parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setFont(font);
    c->setChecked(checked);
    c->setMouseTracking(true);
    place(c, g);
    return c;
}

// Labels and check boxes draw their text with WindowText, push buttons with ButtonText; setting
// both lets one call serve either kind. Starting from the widget's present palette keeps its other
// colours, such as a background set earlier.
void setTextColour(QWidget *widget, Rgb colour)
{
    QPalette p = widget->palette();
    p.setColor(QPalette::WindowText, qcolour(colour));
    p.setColor(QPalette::ButtonText, qcolour(colour));
    widget->setPalette(p);
}

// Reads the one role that setTextColour also writes for buttons, so it gives back the last colour
// set there, or the inherited one if none was.
Rgb textColour(const QWidget *widget)
{
    const QColor c = widget->palette().color(QPalette::WindowText);
    return {c.red(), c.green(), c.blue()};
}

void setBackColour(QWidget *widget, Rgb colour)
{
    QPalette p = widget->palette();
    p.setColor(QPalette::Window, qcolour(colour));
    p.setColor(QPalette::Button, qcolour(colour));
    widget->setPalette(p);
    // A child widget such as a label does not paint its background by default, so the new Window
    // colour would not show without this.
    widget->setAutoFillBackground(true);
}

void showPingText(QLabel *label, QByteArrayView pingText)
{
    const PingShown shown = pingColourRule(pingText);
    label->setText(displayText(shown.caption));
    setTextColour(label, shown.colour);
}

void setSpokenName(QWidget *control, const QString &name)
{
    if (control->accessibleName() != name)
        control->setAccessibleName(name);
}

void nameForServer(QWidget *control, const QString &action, const QString &server,
                   const QString &value)
{
    setSpokenName(control, SpokenNames::forServer(action, server, value));
}

// Both returns fill the struct by position, so their entries must keep the order of the members of
// ServerRowNames.
ServerRowNames serverRowNames(const RecordView &record)
{
    if (!record)
        return {QCoreApplication::translate("Controls", "Connect"),
                QCoreApplication::translate("Controls", "Ping"),
                QCoreApplication::translate("Controls", "Address"),
                QCoreApplication::translate("Controls", "Map"),
                QCoreApplication::translate("Controls", "Players"),
                QCoreApplication::translate("Controls", "Ping time")};
    using namespace SpokenNames;
    const QString address = displayText(record->address);
    const QString who = server(displayText(record->name), address);
    return {
        forServer(QCoreApplication::translate("Controls", "Connect to"), who),
        forServer(QCoreApplication::translate("Controls", "Ping"), who),
        forServer(QCoreApplication::translate("Controls", "Address of"), who, address),
        forServer(QCoreApplication::translate("Controls", "Map on"), who,
                  displayText(record->map).simplified()),
        forServer(QCoreApplication::translate("Controls", "Players on"), who,
                  players(record->users, record->maxusers)),
        forServer(QCoreApplication::translate("Controls", "Ping time of"), who,
                  pingTime(record->pingtext)),
    };
}

// Works on a copy, so the button keeps its text: "Find && Ping" is returned as "Find & Ping". A
// single ampersand stays as it is.
QString captionText(const QPushButton *button)
{
    QString text = button->text();
    return text.replace(u"&&"_s, u"&"_s);
}

} // namespace Controls
