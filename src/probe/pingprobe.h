#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

class EventPump;
class ProcessLauncher;

// The probe of one server: qping.bat is run for its address and the time
// is read from the qping.tmp it leaves in AppDir. An attempt polls for the
// output in short sleeps, yielding to the event queue between them; a
// server gets three attempts.
//
// Probes never share qping.tmp: a probe asked for from one of another's
// yields first carries the waiting one to its end, then runs. An attempt
// that ends kills its script, whose late answer can therefore never reach
// another attempt or server.
class PingProbe
{
public:
    // Told each text the probe stands at: "***" while an attempt waits,
    // "Error" after a failed one, then the result.
    using Shown = std::function<void(const QByteArray &pingText)>;

    PingProbe(EventPump &pump, ProcessLauncher &launcher, const QString &appDir);
    ~PingProbe();

    // The copy of qping.bat that runs when AppDir's may not.
    void setInstalledScript(const QString &path) { m_installedScript = path; }

    // Probes address and returns its ping text: the time read from the
    // first reply line, or "Error". Empty when the probe was cancelled.
    QByteArray ping(const QByteArray &address, const Shown &shown = {});

    // Ends every probe under way at once: scripts are killed, waits
    // return, nothing more is shown. Later probes return at once.
    void cancel();

    bool isProbing() const { return m_underWay != nullptr; }

private:
    struct Job;
    void drive(Job &job);
    void advance(Job &job);
    void begin(Job &job);
    void poll(Job &job);
    void finish(Job &job);
    void removeOutput();

    EventPump &m_pump;
    ProcessLauncher &m_launcher;
    const QString m_appDir;
    const QString m_output;
    QString m_installedScript;
    Job *m_underWay = nullptr;
    bool m_cancelled = false;
};
