// Telling from a game's picture whether its console key opened the console
// or closed it, by how much of a band of the picture stands out as text.
#include "join/consolelook.h"

#include <QtTest>
#include <algorithm>
#include <random>

Q_DECLARE_METATYPE(ConsoleLook::Band)

using ConsoleLook::Band;

namespace {
constexpr int kWidth = 320;
constexpr int kHeight = 48;
constexpr quint32 kConsoleBrown = 0x3b230f;
constexpr quint32 kText = 0xd7a76b;

Band filled(quint32 colour)
{
    // Width and height go in with an empty pixel list; fill then sizes it to 320 * 48 = 15360
    // entries, the count the two dimensions promise.
    Band band{kWidth, kHeight, {}};
    band.pixels.fill(colour, qsizetype(kWidth) * kHeight);
    return band;
}

// A game's walls: colours that wander, but not as far as text stands out.
Band texture(unsigned seed, int base, int spread)
{
    // A fixed seed gives the same walls on each run, so a failure can be repeated with the same
    // standard library.
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> around(-spread, spread);
    Band band = filled(0);
    for (quint32 &pixel : band.pixels) {
        const auto level = quint32(std::clamp(base + around(random), 0, 255));
        // Red takes the full level, green three quarters and blue half: level 110 becomes 110, 82,
        // 55. The clamp before this keeps each channel within its 8 bits.
        pixel = level << 16 | (level * 3 / 4) << 8 | level / 2;
    }
    return band;
}

// Lines of text: 8-pixel characters, strokes in every other column of a
// character's 6 upper rows, every 8 rows, over columns of the band.
Band withText(Band band, int characters)
{
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < std::min(kWidth, characters * 8); ++x) {
            if (y % 8 < 6 && x % 8 < 6 && x % 2 == 0)
                band.pixels[qsizetype(y) * kWidth + x] = kText;
        }
    }
    return band;
}

// A console that lets a fifth of the game through.
Band seeThrough(const Band &console, const Band &game)
{
    // Both bands need the same number of pixels, since one index walks the two lists.
    Band band = console;
    for (qsizetype i = 0; i < band.pixels.size(); ++i) {
        quint32 mixed = 0;
        // Each channel is mixed apart so that no carry spills into its neighbour. Console red 59
        // over wall red 150 gives (59 * 4 + 150) / 5 = 77.
        for (int shift : {16, 8, 0}) {
            const quint32 a = (console.pixels[i] >> shift) & 0xffu;
            const quint32 b = (game.pixels[i] >> shift) & 0xffu;
            mixed |= ((a * 4 + b) / 5) << shift;
        }
        band.pixels[i] = mixed;
    }
    return band;
}
} // namespace

class TestConsoleLook : public QObject
{
    Q_OBJECT
private slots:
    void textShare_data();
    void textShare();
    void keyClosedConsole_data();
    void keyClosedConsole();
};

void TestConsoleLook::textShare_data()
{
    QTest::addColumn<Band>("band");
    QTest::addColumn<double>("least");
    QTest::addColumn<double>("most");

    QTest::newRow("plain console") << filled(kConsoleBrown) << 0.0 << 0.0;
    QTest::newRow("game walls") << texture(1, 110, 40) << 0.0 << 0.0;
    QTest::newRow("dark walls") << texture(2, 30, 25) << 0.0 << 0.0;
    // 40 characters of 8 pixels fill the width. Strokes take 3 of 8 columns in 6 of 8 rows, so
    // 9/32, about 0.28, of the pixels are text.
    QTest::newRow("console full of text") << withText(filled(kConsoleBrown), 40) << 0.2 << 0.35;
    // 10 characters cover 80 of 320 columns, a quarter of the full band's text: about 0.07.
    QTest::newRow("a few short lines") << withText(filled(kConsoleBrown), 10) << 0.04 << 0.08;
    QTest::newRow("see-through console over walls, with text")
        << withText(seeThrough(filled(kConsoleBrown), texture(3, 150, 60)), 40) << 0.2 << 0.35;
    Band broken = filled(kConsoleBrown);
    // One pixel short of width * height: the band must count as unread and give 0, not a share of
    // what is there.
    broken.pixels.removeLast();
    QTest::newRow("pixels missing") << broken << 0.0 << 0.0;
    QTest::newRow("nothing read") << Band{} << 0.0 << 0.0;
}

void TestConsoleLook::textShare()
{
    QFETCH(Band, band);
    QFETCH(double, least);
    QFETCH(double, most);
    const double share = ConsoleLook::textShare(band);
    // Both bounds are inclusive, so the rows with 0.0 twice demand exactly 0.
    QVERIFY2(share >= least && share <= most, qPrintable(QString::number(share)));
}

void TestConsoleLook::keyClosedConsole_data()
{
    QTest::addColumn<double>("before");
    QTest::addColumn<double>("after");
    QTest::addColumn<bool>("closed");

    QTest::newRow("console gone, game without text") << 0.17 << 0.0 << true;
    // Text left on the game does not hide the closing, as the share still falls by more than half.
    QTest::newRow("console gone, some text on the game") << 0.30 << 0.13 << true;
    QTest::newRow("console opened") << 0.0 << 0.17 << false;
    QTest::newRow("opened over notices") << 0.06 << 0.14 << false;
    QTest::newRow("kept down while connecting") << 0.17 << 0.17 << false;
    // A smaller fall, to three quarters of the share before, must not count as closing.
    QTest::newRow("lines scrolled by") << 0.20 << 0.15 << false;
    // A fall to nothing is not enough by itself: the share before must also be large enough for a
    // console.
    QTest::newRow("too little text to be a console") << 0.03 << 0.0 << false;
    QTest::newRow("nothing read") << 0.0 << 0.0 << false;
}

void TestConsoleLook::keyClosedConsole()
{
    QFETCH(double, before);
    QFETCH(double, after);
    QFETCH(bool, closed);
    QCOMPARE(ConsoleLook::keyClosedConsole(before, after), closed);
}

QTEST_APPLESS_MAIN(TestConsoleLook)
#include "test_consolelook.moc"
