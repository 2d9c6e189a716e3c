// Windows only: where the classic face exists the program uses it, in the native style.
#include "MainWindowFixture.h"
#include "Unit2.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QStyle>
#include <QTest>

using namespace Qt::StringLiterals;

class TestWindowsLook : public QObject, MainWindowFixture {
    Q_OBJECT

private slots:
    void init() { QVERIFY(startForm()); }
    void cleanup() { stopForm(); }

    // Every control shows its text at the height the layout gives, in the classic face
    // itself where the system has that face at that height (Wine's has it only from 13
    // pixels up), and in the system's own face, not a bigger strike, where it has not.
    void classicFaceAtTheLayoutsHeights()
    {
        const QString system = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
        const QList<QWidget *> widgets = form->findChildren<QWidget *>()
            << form.get() << form->findChild<TAbout *>();
        QStringList classic;
        for (QWidget *widget : widgets) {
            const QFont font = widget->font();
            if (font.pixelSize() < 0)
                continue; // the menus keep the system's menu face
            const QFontInfo shown(font);
            const QString what = widget->objectName() + u' ' + font.family() + u' '
                + QString::number(font.pixelSize()) + u" shows "_s + shown.family() + u' '
                + QString::number(shown.pixelSize());
            QVERIFY2(shown.pixelSize() <= font.pixelSize(), qPrintable(what));
            if (font.family() == "MS Sans Serif"_L1) {
                QVERIFY2(shown.family() == "MS Sans Serif"_L1, qPrintable(what));
                classic << widget->objectName();
            } else {
                QVERIFY2(font.family() == system, qPrintable(what));
            }
        }
        // The captions and the headings above the lists are 13 pixels high, which every
        // "MS Sans Serif" has.
        for (const char *name : {"GroupBox2", "Label6", "Label7", "Label8"})
            QVERIFY2(classic.contains(QLatin1String(name)), name);
    }

    void nativeStyle() { QCOMPARE(QApplication::style()->name(), u"windowsvista"_s); }
};

QTEST_MAIN(TestWindowsLook)
#include "test_windows_look.moc"
