// The classic face is a bitmap font of a few heights on the systems that have it. Wine's
// copy, which Debian packages as fonts-wine, starts at 13 pixels: with it installed, the
// controls laid out for 11 and 12 pixels must not get the 13-pixel strike.
#include "ClassicLook.h"

#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>
#include <QRawFont>
#include <QTest>

using namespace Qt::StringLiterals;

class TestClassicFace : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        const QString wineFace = u"/usr/share/wine/fonts/ms_sans_serif.ttf"_s;
        if (!QFileInfo::exists(wineFace))
            QSKIP("fonts-wine is not installed (scripts/test installs it)");
        QVERIFY(QFontDatabase::addApplicationFont(wineFace) >= 0);
        QFont probe(u"MS Sans Serif"_s);
        probe.setPixelSize(11);
        QCOMPARE(QFontInfo(probe).family(), u"MS Sans Serif"_s);
        QCOMPARE(QFontInfo(probe).pixelSize(), 13);
    }

    void heights_data()
    {
        QTest::addColumn<int>("pixels");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("classic");

        // The heights the window and the About dialog use.
        QTest::newRow("lists, boxes, buttons") << 11 << false << false;
        QTest::newRow("the red note") << 12 << false << false;
        QTest::newRow("About: KORVO") << 12 << true << false;
        QTest::newRow("captions and headings") << 13 << true << true;
        QTest::newRow("About: Сценарник") << 19 << true << false;
    }

    void heights()
    {
        QFETCH(int, pixels);
        QFETCH(bool, bold);
        QFETCH(bool, classic);

        const QFont font = ClassicFont(pixels, bold);
        const QFontInfo shown(font);
        QCOMPARE(shown.pixelSize(), pixels);
        QCOMPARE(shown.bold(), bold);
        QCOMPARE(shown.family() == "MS Sans Serif"_L1, classic);
        // Russian and Latin letters in one face.
        QCOMPARE(QRawFont::fromFont(font, QFontDatabase::Cyrillic).familyName(), shown.family());
    }
};

QTEST_MAIN(TestClassicFace)
#include "test_classic_face.moc"
