/*
 * Builds a temporary home in the constructor, then supplies the environment and process handling
 * for running the program against it. Setup failures are only recorded, so a caller checks error()
 * before start(). The caller owns the returned process and must end it before the home object
 * goes, because its folders are deleted with it.
 */
#include "dravimorhome.h"

#include <QDir>
#include <QFile>

using namespace Qt::Literals::StringLiterals;

QString DravimorHome::program()
{
    return QStringLiteral(DRAVIMOR_BINARY_DIR "/src/app/dravimor");
}

DravimorHome::DravimorHome()
{
    const QDir home(m_home.path());
    for (const QString &folder :
         {u"config/Dravimor"_s, u"runtime"_s, u"data"_s, u"app"_s, u"bin"_s}) {
        if (!home.mkpath(folder))
            m_error = u"cannot make "_s + folder;
    }
    // mkpath leaves the mode to the umask, so access is narrowed to the owner afterwards.
    if (!QFile::setPermissions(runtimeFolder(),
                               QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
        m_error = u"cannot make the runtime folder private"_s;
    QFile conf(filePath(u"config/Dravimor/Dravimor.conf"_s));
    if (!conf.open(QIODevice::WriteOnly) || conf.write("[Network]\nlisthost=127.0.0.1:9\n") < 0)
        m_error = u"cannot write the settings"_s;
}

QProcessEnvironment DravimorHome::environment() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(u"DISPLAY"_s);
    env.remove(u"WAYLAND_DISPLAY"_s);
    env.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    env.insert(u"XDG_CONFIG_HOME"_s, filePath(u"config"_s));
    env.insert(u"XDG_RUNTIME_DIR"_s, runtimeFolder());
    env.insert(u"XDG_DATA_HOME"_s, filePath(u"data"_s));
    // An executable placed in bin hides a system one of the same name, while the others stay
    // reachable.
    env.insert(u"PATH"_s, filePath(u"bin"_s) + u':' + env.value(u"PATH"_s));
    return env;
}

std::unique_ptr<QProcess> DravimorHome::start(const QStringList &args,
                                              const QProcessEnvironment &env,
                                              const QString &workingFolder, int seconds)
{
    auto process = std::make_unique<QProcess>();
    process->setProcessEnvironment(env);
    process->setWorkingDirectory(workingFolder);
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->setStandardInputFile(QProcess::nullDevice());
    // With seconds 30, TERM comes after 30 seconds and KILL 5 seconds later if needed. Nothing
    // here waits for the launch to succeed.
    process->start(u"timeout"_s, QStringList{u"-s"_s, u"TERM"_s, u"--kill-after=5"_s,
                                             QString::number(seconds), program()} +
                                     args);
    return process;
}

void DravimorHome::stop(QProcess &process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(10000))
        process.kill();
    // Returns at once after a normal end; after kill() it collects the process, keeping stop() to
    // about 15 seconds.
    process.waitForFinished(5000);
}
