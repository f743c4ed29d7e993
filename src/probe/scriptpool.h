#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <memory>

class ProcessLauncher;
class QTimer;

// Many probes through qping.bat at once. Each run of the script gets a
// private working folder for its qping.tmp, which only that run writes and
// only its probe reads; the end of the script's process is the signal to
// read it, and a run that outlives the attempt's limit is killed. A server
// gets three attempts, as with the probe of one server.
class ScriptPool : public QObject
{
    Q_OBJECT
public:
    static constexpr int kDefaultParallel = 64;
    static constexpr int kDefaultAttemptMs = 7500;
    static constexpr int kAttempts = 3;

    ScriptPool(ProcessLauncher &launcher, const QString &appDir, QObject *parent = nullptr);
    ~ScriptPool() override;

    void setParallel(int runs) { m_parallel = qMax(1, runs); }
    void setAttemptLimit(int ms) { m_attemptMs = qMax(1, ms); }
    // The copy of qping.bat that runs when AppDir's may not.
    void setInstalledScript(const QString &path) { m_installedScript = path; }

    // Probes every address; job k answers as answered(k, text). Ends what
    // runs first.
    void start(const QList<QByteArray> &addresses);
    // Kills every run at once; no more answers come.
    void stop();

    bool isDone() const { return m_finished == m_addresses.size(); }
    int finishedCount() const { return m_finished; }

signals:
    // Job k stands at text: "***" when its first attempt starts, then its
    // time or, after its last failed attempt, "Error".
    void answered(int job, const QByteArray &text);
    // Every job has its final text.
    void finished();

private:
    struct Run;
    void fill();
    void launch(int job, int attempt);
    void ended(Run *run, bool timedOut);
    void settle(int job, const QByteArray &text);

    ProcessLauncher &m_launcher;
    QString m_appDir;
    QString m_installedScript;
    QList<QByteArray> m_addresses;
    std::vector<std::unique_ptr<Run>> m_runs;
    int m_next = 0;
    int m_finished = 0;
    int m_parallel = kDefaultParallel;
    int m_attemptMs = kDefaultAttemptMs;
};
