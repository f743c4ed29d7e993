/*
 * Turns Quake text into rich text: each coloured run becomes an escaped span in its colour.
 */
#include "details/quakehtml.h"

#include "display/outsidetext.h"

using namespace Qt::Literals::StringLiterals;

namespace QuakeHtml {

QColor colour(QuakeText::Colour colour)
{
    switch (colour) {
    case QuakeText::Colour::Brown:
        return QColor(0xc8, 0x6e, 0x46);
    case QuakeText::Colour::Gold:
        return QColor(0xe6, 0xb4, 0x3c);
    case QuakeText::Colour::White:
        break;
    }
    // White ends here, as would a value without a case.
    return QColor(0xe8, 0xe8, 0xe8);
}

QString html(QByteArrayView quake)
{
    QString out;
    // Text over the limit is cut to one less than it, leaving room for the ellipsis. Cutting
    // before the markup is built keeps tags and escapes whole.
    const bool cut = quake.size() > OutsideText::kMaxChars;
    for (const QuakeText::Run &run :
         QuakeText::colouredRuns(quake.first(cut ? OutsideText::kMaxChars - 1 : quake.size())))
        out += u"<span style=\"color:%1\">%2</span>"_s.arg(colour(run.colour).name(),
                                                           OutsideText::escaped(run.text));
    if (cut)
        out += u'\u2026';
    // Blanks in a name stay as the game shows them.
    return u"<span style=\"white-space:pre\">"_s + out + u"</span>"_s;
}

} // namespace QuakeHtml
