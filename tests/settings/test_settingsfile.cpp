// Where the settings live: the user's configuration folder, in
// Dravimor/Dravimor.conf, a text file with one group a section.
#include "platform/settingsstore.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;

class TestSettingsFile : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void isDravimorConfInTheConfigurationFolder();

private:
    QTemporaryDir m_config;
};

void TestSettingsFile::initTestCase()
{
    // Before the first QSettings of the process, which fixes the folders.
    QVERIFY(m_config.isValid());
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config.path()));
}

void TestSettingsFile::isDravimorConfInTheConfigurationFolder()
{
    const QString path = m_config.path() + u"/Dravimor/Dravimor.conf"_s;
    {
        QtSettingsStore store;
        QVERIFY(store.fileName().endsWith(u"Dravimor/Dravimor.conf"_s));
        QCOMPARE(store.fileName(), path);
        store.write(u"Startup"_s, u"updatetime"_s, u"15"_s);
        QVERIFY(store.sync());
    }
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    QVERIFY2(text.contains("[Startup]\nupdatetime=15\n"), text.constData());
    QCOMPARE(QtSettingsStore().read(u"Startup"_s, u"updatetime"_s, {}), u"15"_s);
}

QTEST_GUILESS_MAIN(TestSettingsFile)
#include "test_settingsfile.moc"
