// Notifications shown by a real daemon (dunst, which reads a body as
// markup): what a server or player wrote reaches the desktop as the text
// it is, and bounded.
#include "dunst.h"
#include "notify/desktopnotifier.h"

#include <QtTest>

using namespace Qt::Literals::StringLiterals;

class TestDesktopNotifier : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void bodyAndSummaryAreText_data();
    void bodyAndSummaryAreText();

private:
    Dunst m_dunst;
};

void TestDesktopNotifier::initTestCase()
{
    QVERIFY2(m_dunst.start(60), qPrintable(m_dunst.error()));
}

void TestDesktopNotifier::bodyAndSummaryAreText_data()
{
    QTest::addColumn<QString>("text");
    // What the summary and the body then hold, as text.
    QTest::addColumn<QString>("summary");
    QTest::addColumn<QString>("body");
    const QString markup = u"<b>Bold</b> <img src=x> <a href=\"x\">link</a>"_s;
    QTest::newRow("markup") << markup << markup << markup;
    QTest::newRow("an entity") << u"Bob &amp; Ann"_s << u"Bob &amp; Ann"_s << u"Bob &amp; Ann"_s;
    const QString huge = u"Huge "_s + QString(5000, u'x');
    QTest::newRow("huge") << huge << huge.first(199) + u'\u2026' << huge.first(999) + u'\u2026';
}

void TestDesktopNotifier::bodyAndSummaryAreText()
{
    QFETCH(QString, text);
    QFETCH(QString, summary);
    QFETCH(QString, body);
    const qsizetype before = Dunst::history().size();
    DesktopNotifier notifier;
    std::optional<uint> id;
    bool answered = false;
    notifier.notify(text, text, {}, [&](std::optional<uint> got) {
        id = got;
        answered = true;
    });
    QTRY_VERIFY(answered);
    QVERIFY(id);
    Dunst::ctl({u"close-all"_s});
    QTRY_COMPARE(Dunst::history().size(), before + 1);
    const QJsonObject n = Dunst::history().at(0);
    const auto field = [&n](const QString &name) {
        return n.value(name).toObject().value(u"data"_s).toString();
    };
    QCOMPARE(field(u"summary"_s), summary);
    QCOMPARE(field(u"body"_s), body.toHtmlEscaped());
    // dunst draws the body as markup: what it draws is the body's text, no
    // bold, image or link of the sender's.
    const QString drawn = field(u"message"_s);
    QVERIFY2(drawn.endsWith(u'\n' + body.toHtmlEscaped()), qPrintable(drawn.left(300)));
}

QTEST_MAIN(TestDesktopNotifier)
#include "test_desktopnotifier.moc"
