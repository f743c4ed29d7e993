/*
 * Turns console lines into one block of text and offers it to each candidate pipe in turn until
 * writeToPipe() reports it written.
 */
#include "join/commandpipe.h"

using namespace Qt::Literals::StringLiterals;

namespace CommandPipe {

QStringList candidatePaths(const QString &directory, const QString &loginName)
{
    const QString prefix = directory + u"/ezquake_fifo_"_s;
    QStringList paths;
    // A login name with a "/" would point elsewhere; the game could not
    // have made that pipe either.
    if (!loginName.isEmpty() && !loginName.contains(u'/') && loginName != u"."_s &&
        loginName != u".."_s)
        paths.append(prefix + loginName);
    paths.append(prefix + u"(null)"_s);
    return paths;
}

QByteArray pipeText(const QStringList &lines)
{
    QByteArray text;
    for (const QString &line : lines) {
        // One bad line rejects the whole list, so no part of it is sent. A newline inside a line
        // counts as bad, as it would split the line into two commands.
        if (line.isEmpty())
            return {};
        for (const QChar c : line) {
            if (c.unicode() < 0x20 || c.unicode() == 0x7f)
                return {};
        }
        text += line.toUtf8() + '\n';
    }
    return text;
}

Result sendLines(const QStringList &lines, const QString &directory)
{
    const QByteArray text = pipeText(lines);
    if (text.isEmpty())
        return Result::Failed;
    Result closest = Result::NoPipe;
    for (const QString &path : candidatePaths(directory, loginName())) {
        const Result result = writeToPipe(path, text);
        if (result == Result::Written)
            return result;
        // NoPipe never replaces an earlier result: NoReader followed by NoPipe stays NoReader.
        if (result != Result::NoPipe)
            closest = result;
    }
    return closest;
}

} // namespace CommandPipe
