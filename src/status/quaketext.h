#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

// Quake's own character set, as names and host names use it. The high
// half (0x80-0xFF) repeats the low half in brown/red; the control range
// holds glyphs: dots, brackets, gold digits 0x12-0x1B, bar pieces.
namespace QuakeText {

enum class Colour : quint8
{
    White,
    Brown, // the high half
    Gold   // gold digits and brackets, in either half
};

// A stretch of readable text drawn in one colour.
struct Run
{
    QString text;
    Colour colour = Colour::White;

    friend bool operator==(const Run &, const Run &) = default;
};

// The readable form: printable ASCII only (0x20-0x7E), every glyph as the
// character it looks like, line breaks and tabs as blanks; a NUL and the
// arrow glyph 0x7F leave nothing.
QByteArray readable(QByteArrayView quake);

// The readable form split where the colour changes.
QList<Run> colouredRuns(QByteArrayView quake);

// The colour a Quake byte is drawn in.
Colour colourOf(uchar quake);

} // namespace QuakeText
