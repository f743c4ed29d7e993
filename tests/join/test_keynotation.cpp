// Key sequences in the old notation.
#include "join/keynotation.h"

#include <QtTest>

using namespace Qt::Literals::StringLiterals;
using KeyNotation::KeyStroke;

Q_DECLARE_METATYPE(QList<KeyStroke>)

namespace QTest {
// QCOMPARE calls this to print keys that differ, such as Alt+e for {e, true}. The caller frees the
// result with delete[], so it must come from qstrdup and not point into the temporary QByteArray.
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
};

void TestKeyNotation::keyNotation_data()
{
    QTest::addColumn<QString>("notation");
    QTest::addColumn<QList<KeyStroke>>("expected");
    const QChar space(u' ');
    // The % is no key itself but puts Alt on the next one, here the blank; e and p follow without
    // it.
    QTest::newRow("% ep") << u"% ep"_s
                          << QList<KeyStroke>{{space, true}, {u'e', false}, {u'p', false}};
    QTest::newRow("% r") << u"% r"_s << QList<KeyStroke>{{space, true}, {u'r', false}};
    // The capital does not ask for Shift: the key is e, with Alt from the %.
    QTest::newRow("upper-case letter is its key") << u"%E"_s << QList<KeyStroke>{{u'e', true}};
    QTest::newRow("alt holds for one key only")
        << u"%ab"_s << QList<KeyStroke>{{u'a', true}, {u'b', false}};
    // With no key after it, the % is dropped and adds no stroke.
    QTest::newRow("trailing %") << u"x%"_s << QList<KeyStroke>{{u'x', false}};
    QTest::newRow("empty") << QString() << QList<KeyStroke>();
}

void TestKeyNotation::keyNotation()
{
    QFETCH(QString, notation);
    QFETCH(QList<KeyStroke>, expected);
    QCOMPARE(KeyNotation::parse(notation), expected);
}

QTEST_GUILESS_MAIN(TestKeyNotation)
#include "test_keynotation.moc"
