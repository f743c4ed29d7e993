// Quake's character set as readable text and coloured runs.
#include "status/quaketext.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;
using QuakeText::Colour;
using QuakeText::Run;

// Makes the list of runs usable as a test column and in QFETCH.
Q_DECLARE_METATYPE(QList<QuakeText::Run>)

class TestQuakeText : public QObject
{
    Q_OBJECT
private slots:
    void readable_data();
    void readable();
    void everyByteReadsPrintable();
    void runs_data();
    void runs();
};

void TestQuakeText::readable_data()
{
    QTest::addColumn<QByteArray>("quake");
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("plain") << QByteArray("player") << QByteArray("player");
    // 0xF0 0xEC 0xE1 0xF9 = "play" in the brown half.
    QTest::newRow("high half") << QByteArray("\xf0\xec\xe1\xf9"
                                             "er")
                               << QByteArray("player");
    // Digits start at 0x12, so 0x1b - 0x12 = 9.
    QTest::newRow("gold digits") << QByteArray("\x12\x13\x1b") << QByteArray("019");
    // The same digits with the high bit set: 0x92 = 0x12 + 0x80.
    QTest::newRow("gold digits, high half") << QByteArray("\x92\x9b") << QByteArray("09");
    QTest::newRow("brackets") << QByteArray("\x10"
                                            "x\x11\x90y\x91")
                              << QByteArray("[x][y]");
    // Five different bytes stand for a dot, four low ones and 0x85, which is 0x05 with the high
    // bit.
    QTest::newRow("dots") << QByteArray("a\x05\x0e\x0f\x1c\x85"
                                        "b")
                          << QByteArray("a.....b");
    // 0x1d, 0x1e and 0x1f are the left end, middle and right end of a bar.
    QTest::newRow("bar") << QByteArray("\x1d\x1e\x1e\x1f") << QByteArray("<==>");
    QTest::newRow("line breaks are blanks") << QByteArray("a\nb\rc\td") << QByteArray("a b c d");
    // The length of 5 is needed: without it the array would end at the NUL and the row would test
    // just "a".
    QTest::newRow("nul and arrow vanish") << QByteArray("a\0b\x7f\xff", 5) << QByteArray("ab");
    QTest::newRow("boxes") << QByteArray("\x01\x81") << QByteArray("##");
    // 0xa0 is a blank (0x20) with the high bit set.
    QTest::newRow("brown blank") << QByteArray("a\xa0"
                                               "b")
                                 << QByteArray("a b");
}

void TestQuakeText::readable()
{
    QFETCH(QByteArray, quake);
    QFETCH(QByteArray, text);
    QCOMPARE(QuakeText::readable(quake), text);
}

// No byte may reach a caption or the list file as a control character,
// a high byte or a replacement character.
void TestQuakeText::everyByteReadsPrintable()
{
    QByteArray all;
    // The counter is an int because an 8-bit one would wrap at 255 and the loop would not end.
    for (int b = 0; b < 256; ++b)
        all += char(b);
    // Where char is signed, bytes from 0x80 up are negative and fail the lower bound; where it is
    // unsigned they fail the upper one. The cast to uchar makes the message show the byte and not
    // a negative number.
    for (char c : QuakeText::readable(all))
        QVERIFY2(c >= 0x20 && c <= 0x7e, QByteArray::number(uchar(c), 16).constData());
    for (const Run &run : QuakeText::colouredRuns(all)) {
        for (QChar c : run.text)
            QVERIFY(c.unicode() >= 0x20 && c.unicode() <= 0x7e);
    }
}

void TestQuakeText::runs_data()
{
    QTest::addColumn<QByteArray>("quake");
    QTest::addColumn<QList<Run>>("runs");
    // An empty name gives no run at all, not one run without text.
    QTest::newRow("empty") << QByteArray() << QList<Run>{};
    QTest::newRow("white") << QByteArray("abc") << QList<Run>{{u"abc"_s, Colour::White}};
    // 0x10 0x12 0x13 0x11 read as "[01]" and share one gold run, brackets and digits alike. 0xee
    // 0xe1 0xed 0xe5 are "name" with the high bit set and come out brown; the plain "x" starts a
    // white run.
    QTest::newRow("clan tag in gold, name in brown")
        << QByteArray("\x10\x12\x13\x11\xee\xe1\xed\xe5"
                      "x")
        << QList<Run>{
               {u"[01]"_s, Colour::Gold}, {u"name"_s, Colour::Brown}, {u"x"_s, Colour::White}};
    // The dropped 0x7f must not close the run, or "a" and "b" would come out as two white runs.
    QTest::newRow("a vanished byte joins its neighbours") << QByteArray("a\x7f"
                                                                        "b",
                                                                        3)
                                                          << QList<Run>{{u"ab"_s, Colour::White}};
}

void TestQuakeText::runs()
{
    QFETCH(QByteArray, quake);
    QFETCH(QList<Run>, runs);
    QCOMPARE(QuakeText::colouredRuns(quake), runs);
}

QTEST_GUILESS_MAIN(TestQuakeText)
#include "test_quaketext.moc"
