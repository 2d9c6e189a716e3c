// The classic face is a bitmap font of a few heights on the systems that have it. Wine's
// copy, which Debian packages as fonts-wine, starts at 13 pixels: with it installed, the
// controls laid out for 11 and 12 pixels must not get the 13-pixel strike. Wine also has
// faces of that name in Windows' .fon format, which fontconfig offers where bitmap fonts
// are allowed; Qt warns for every line laid out in one of those.
#include "ClassicLook.h"

#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QFontDatabase>
#include <QFontInfo>
#include <QRawFont>
#include <QRegularExpression>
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

    // With Wine's .fon faces of the name too, as fontconfig lists them where bitmap fonts
    // are allowed: each height still shows whole, and a line laid out says nothing on
    // standard error. Last, since the faces stay registered.
    void bitmapFacesToo_data() { heights_data(); }

    void bitmapFacesToo()
    {
        QFETCH(int, pixels);
        QFETCH(bool, bold);
        static const int bitmapFaces = [] {
            int count = 0;
            const QDir wine(u"/usr/share/wine/fonts"_s, u"*.fon"_s);
            for (const QString &name : wine.entryList()) {
                const int id = QFontDatabase::addApplicationFont(wine.filePath(name));
                if (id < 0)
                    continue;
                if (QFontDatabase::applicationFontFamilies(id).contains(u"MS Sans Serif"_s))
                    ++count;
                else
                    QFontDatabase::removeApplicationFont(id);
            }
            return count;
        }();
        QVERIFY(bitmapFaces > 0);

        QTest::failOnWarning(QRegularExpression(u".*"_s));
        const QFont font = ClassicFont(pixels, bold);
        QCOMPARE(QFontInfo(font).pixelSize(), pixels);
        QFontMetrics(font).size(0, u"Вставить координаты: X Y Z"_s);
        QFontMetrics(font).size(Qt::TextWordWrap, u"если вы увидели такой символ \" то"_s);
    }
};

QTEST_MAIN(TestClassicFace)
#include "test_classic_face.moc"
