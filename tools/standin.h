#pragma once

// What every stand-in's command line shares: its own options after the
// number of seconds it runs before it quits by itself, so that a test that
// dies leaves nothing running for long.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QList>
#include <QTimer>

namespace StandIn {

// Reads the command line; a missing or non-positive number of seconds
// shows the help and exits with status 2.
inline int readCommandLine(QCoreApplication &app, QCommandLineParser &parser,
                           const QList<QCommandLineOption> &options)
{
    parser.addPositionalArgument(QStringLiteral("seconds"),
                                 QStringLiteral("Exit after this many seconds."));
    parser.addOptions(options);
    parser.process(app);
    bool ok = false;
    const int seconds = parser.positionalArguments().value(0).toInt(&ok);
    if (!ok || seconds <= 0)
        parser.showHelp(2);
    return seconds;
}

// Serves until the seconds are up.
inline int serveFor(QCoreApplication &app, int seconds)
{
    QTimer::singleShot(seconds * 1000, &app, &QCoreApplication::quit);
    return app.exec();
}

} // namespace StandIn
