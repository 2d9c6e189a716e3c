// Windows only: every control in a face that shows its height and its Russian, and the
// native style.
#include "MainWindowFixture.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QRawFont>
#include <QStyle>
#include <QTest>

using namespace Qt::StringLiterals;

class TestWindowsLook : public QObject, MainWindowFixture {
    Q_OBJECT

private slots:
    void init() { QVERIFY(startForm()); }
    void cleanup() { stopForm(); }

    // Every control shows its text at the height the layout gives and its Russian in the
    // same face as its Latin letters: in the classic face itself where the system has it
    // so, else in the system's own face, never another strike or a mix of two faces. Wine's
    // "MS Sans Serif" has neither the small heights nor Cyrillic.
    void classicFaceOnlyWhereItFits()
    {
        const QString system = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
        openedAbout();
        const QList<QWidget *> widgets = form->findChildren<QWidget *>() << form.get();
        int checked = 0;
        for (QWidget *widget : widgets) {
            const QFont font = widget->font();
            if (font.pixelSize() < 0)
                continue; // the menus keep the system's menu face
            const QFontInfo shown(font);
            const QString russian = QRawFont::fromFont(font, QFontDatabase::Cyrillic).familyName();
            const QString what = widget->objectName() + u' ' + font.family() + u' '
                + QString::number(font.pixelSize()) + u" shows "_s + shown.family() + u' '
                + QString::number(shown.pixelSize()) + u", Russian in "_s + russian;
            QVERIFY2(shown.pixelSize() == font.pixelSize(), qPrintable(what));
            QVERIFY2(russian == shown.family(), qPrintable(what));
            QVERIFY2(font.family() == "MS Sans Serif"_L1 || font.family() == system, qPrintable(what));
            ++checked;
        }
        // The window, its lists, boxes, labels and buttons, and the About dialog's.
        QVERIFY2(checked > 20, qPrintable(QString::number(checked)));
    }

    void nativeStyle() { QCOMPARE(QApplication::style()->name(), u"windowsvista"_s); }
};

QTEST_MAIN(TestWindowsLook)
#include "test_windows_look.moc"
