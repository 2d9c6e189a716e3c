// Windows only: where the classic face exists the program uses it, in the native style.
#include "MainWindowFixture.h"
#include "Unit2.h"

#include <QFontInfo>
#include <QStyle>
#include <QTest>

using namespace Qt::StringLiterals;

class TestWindowsLook : public QObject, MainWindowFixture {
    Q_OBJECT

private slots:
    void init() { QVERIFY(startForm()); }
    void cleanup() { stopForm(); }

    // Every control the layout gives the classic face gets that face itself, not the
    // stand-in another system would pick.
    void classicFaceIsTheRealOne()
    {
        const QList<QWidget *> widgets = form->findChildren<QWidget *>()
            << form.get() << form->findChild<TAbout *>();
        int classic = 0;
        for (QWidget *widget : widgets) {
            if (widget->font().family() != "MS Sans Serif"_L1)
                continue;
            ++classic;
            QVERIFY2(QFontInfo(widget->font()).family() == "MS Sans Serif"_L1,
                     qPrintable(widget->objectName() + u" shows "_s + QFontInfo(widget->font()).family()));
        }
        // The window, its lists, boxes, labels and buttons, and the About dialog's.
        QVERIFY2(classic > 20, qPrintable(QString::number(classic)));
    }

    void nativeStyle() { QCOMPARE(QApplication::style()->name(), u"windowsvista"_s); }
};

QTEST_MAIN(TestWindowsLook)
#include "test_windows_look.moc"
