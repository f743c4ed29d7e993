// Key sequences in the old notation, and which window title is the game's.
#include "join/keynotation.h"

#include <QtTest>

using namespace Qt::Literals::StringLiterals;
using KeyNotation::KeyStroke;

Q_DECLARE_METATYPE(QList<KeyStroke>)

namespace QTest {
template <> char *toString(const KeyStroke &k)
{
    return qstrdup(QByteArray((k.alt ? "Alt+" : "") + QString(k.key).toUtf8()).constData());
}
} // namespace QTest

class TestKeyNotation : public QObject
{
    Q_OBJECT
private slots:
    void keyNotation_data();
    void keyNotation();
    void pickWindow_data();
    void pickWindow();
};

void TestKeyNotation::keyNotation_data()
{
    QTest::addColumn<QString>("notation");
    QTest::addColumn<QList<KeyStroke>>("expected");
    const QChar space(u' ');
    QTest::newRow("% ep") << u"% ep"_s
                          << QList<KeyStroke>{{space, true}, {u'e', false}, {u'p', false}};
    QTest::newRow("% r") << u"% r"_s << QList<KeyStroke>{{space, true}, {u'r', false}};
    QTest::newRow("upper-case letter is its key") << u"%E"_s << QList<KeyStroke>{{u'e', true}};
    QTest::newRow("alt holds for one key only")
        << u"%ab"_s << QList<KeyStroke>{{u'a', true}, {u'b', false}};
    QTest::newRow("trailing %") << u"x%"_s << QList<KeyStroke>{{u'x', false}};
    QTest::newRow("empty") << QString() << QList<KeyStroke>();
}

void TestKeyNotation::keyNotation()
{
    QFETCH(QString, notation);
    QFETCH(QList<KeyStroke>, expected);
    QCOMPARE(KeyNotation::parse(notation), expected);
}

void TestKeyNotation::pickWindow_data()
{
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<int>("expected");
    QTest::newRow("exact") << QStringList{u"xterm"_s, u"quake"_s} << 1;
    QTest::newRow("any case") << QStringList{u"QUAKE"_s} << 0;
    QTest::newRow("exact before a longer title")
        << QStringList{u"Quake - console"_s, u"Quake"_s} << 1;
    QTest::newRow("beginning with quake") << QStringList{u"Dravimor"_s, u"Quake 1.06"_s} << 1;
    QTest::newRow("quake inside a title is not enough")
        << QStringList{u"About quake"_s, u"Dravimor"_s} << -1;
    QTest::newRow("no windows") << QStringList() << -1;
}

void TestKeyNotation::pickWindow()
{
    QFETCH(QStringList, titles);
    QFETCH(int, expected);
    QCOMPARE(int(KeyNotation::pickWindow(titles, u"quake"_s)), expected);
}

QTEST_GUILESS_MAIN(TestKeyNotation)
#include "test_keynotation.moc"
