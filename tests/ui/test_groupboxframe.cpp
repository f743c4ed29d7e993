// The list's frame is a group box: the style's picture for its frame is
// found in the cache, so that no image format plugin is loaded for it,
// and the frame is drawn exactly as when the style loads the picture.
#include "widgets/groupboxframe.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QPixmapCache>
#include <QStyleFactory>
#include <QTest>

namespace {

bool anImagePluginIsLoaded()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("/imageformats/");
}

QImage frameAsPainted()
{
    QGroupBox box;
    box.resize(200, 120);
    return box.grab().toImage();
}

} // namespace

class TestGroupBoxFrame : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion"))); }

    void paintedWithoutImagePlugins()
    {
        QVERIFY(!anImagePluginIsLoaded());
        GroupBoxFrame::preload();
        const QImage preloaded = frameAsPainted();
        QVERIFY2(!anImagePluginIsLoaded(), "the style loaded its picture by name");

        // The style's own way, for the same frame.
        QPixmapCache::clear();
        QCOMPARE(frameAsPainted(), preloaded);
    }

    // The pixels built into the program are those of the picture file of
    // the Qt it runs with, so no PNG is decoded for the frame at start.
    void builtPixelsAreThePicture()
    {
        const GroupBoxFrame::Picture &built = GroupBoxFrame::kBuiltPicture;
        QVERIFY(built.pixels);
        QCOMPARE(built.fileSize, QFileInfo(GroupBoxFrame::picturePath()).size());
        const QImage fromFile = GroupBoxFrame::readPicture();
        QVERIFY(!fromFile.isNull());
        QCOMPARE(built.image(), fromFile);
    }
};

QTEST_MAIN(TestGroupBoxFrame)
#include "test_groupboxframe.moc"
