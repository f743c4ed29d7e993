#include "display/outsidetext.h"

using namespace Qt::Literals::StringLiterals;

namespace OutsideText {

QString bounded(QStringView text, qsizetype max)
{
    if (text.size() <= max)
        return text.toString();
    qsizetype keep = qMax<qsizetype>(0, max - 1);
    if (keep > 0 && text.at(keep - 1).isHighSurrogate())
        --keep;
    return text.first(keep) + u'\u2026';
}

QString escaped(QStringView text, qsizetype max)
{
    return bounded(text, max).toHtmlEscaped();
}

QString toolTip(QStringView text)
{
    QString lines;
    for (const QStringView line : text.tokenize(u'\n')) {
        if (!lines.isEmpty())
            lines += u'\n';
        lines += escaped(line);
    }
    // A paragraph makes Qt read the text as rich text; "pre" keeps the
    // blanks and line breaks that plain text would have shown.
    return u"<p style=\"white-space:pre\">"_s + lines + u"</p>"_s;
}

QString caption(QStringView text)
{
    QString shown = bounded(text);
    return shown.replace(u'&', u"&&"_s).replace(u'\t', u' ');
}

QString windowTitle(QStringView text)
{
    QString shown = bounded(text);
    return shown.replace(u"[*]"_s, u"[*][*]"_s);
}

} // namespace OutsideText
