// The window and its dialogs on the screen the test runs on, at whatever scale it has
// (ctest runs this at 175 % too): every control whole inside the work area and the
// window, and each list still showing a few rows. EXPECTED_DEVICE_PIXEL_RATIO, when set,
// is the scale the run must have had.
#include "MainWindowFixture.h"

#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>

class TestScreenFit : public QObject, MainWindowFixture {
    Q_OBJECT

private slots:
    // As MainWindowFixture::startForm, save that the offscreen platform's warning that it
    // cannot hint a shown window's new fixed size to anybody is let pass too: the window
    // gets shorter after it shows.
    void init()
    {
        QTest::failOnWarning(QRegularExpression(QStringLiteral(
            "^(?!This plugin does not support (raise\\(\\)|grabbing the (keyboard|mouse)|propagateSizeHints\\(\\))$)")));
        form = std::make_unique<MainWindow>();
        form->show();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
    }
    void cleanup() { stopForm(); }

    void controlsInsideWorkArea()
    {
        if (const QByteArray expected = qgetenv("EXPECTED_DEVICE_PIXEL_RATIO"); !expected.isEmpty())
            QCOMPARE(form->devicePixelRatioF(), expected.toDouble());
        const QRect area = form->screen()->availableGeometry();
        QTRY_VERIFY2(area.contains(form->frameGeometry()), qPrintable(describe(form.get(), area)));
        QList<QWidget *> controls{form->menuBar()};
        for (const char *name : {"OptionsFrame", "OpcodesFrame", "PointFrame", "QuoteNote", "XLabel", "YLabel",
                                 "ZLabel", "ActorHeading", "CarHeading", "MiscHeading", "ActorList",
                                 "CarList", "MiscList", "LineBox", "XBox", "YBox",
                                 "ZBox", "CopyButton", "ApplyButton"}) {
            auto *control = form->findChild<QWidget *>(QLatin1String(name));
            QVERIFY2(control, name);
            controls << control;
        }
        for (QWidget *control : controls) {
            const QRect place(control->mapToGlobal(QPoint(0, 0)), control->size());
            QVERIFY2(control->isVisible() && area.contains(place)
                         && form->geometry().contains(place),
                     qPrintable(describe(control, area)));
            if (auto *list = qobject_cast<QListWidget *>(control)) {
                QVERIFY2(list->viewport()->height() >= 3 * list->sizeHintForRow(0),
                         qPrintable(describe(control, area)));
            }
        }
    }

    // The About dialog runs its own loop: it is looked at, and closed, from inside that.
    void dialogsInsideWorkArea()
    {
        const QRect area = form->screen()->availableGeometry();
        for (const char *name : {"AboutAction", "FindAction"}) {
            QString seen;
            QTimer poll;
            connect(&poll, &QTimer::timeout, this, [&] {
                auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
                if (!dialog || !dialog->isVisible() || dialog->frameGeometry().isEmpty())
                    return;
                poll.stop();
                seen = area.contains(dialog->frameGeometry()) ? QString() : describe(dialog, area);
                dialog->reject();
            });
            poll.start(20);
            form->findChild<QAction *>(QLatin1String(name))->trigger();
            QTRY_VERIFY(!poll.isActive());
            QVERIFY2(seen.isEmpty(), qPrintable(seen));
        }
    }

private:
    static QString describe(const QWidget *widget, QRect area)
    {
        const QRect place(widget->mapToGlobal(QPoint(0, 0)), widget->size());
        return QStringLiteral("%1 at %2,%3 %4x%5, frame %6x%7, work area %8,%9 %10x%11")
            .arg(widget->objectName())
            .arg(place.x()).arg(place.y()).arg(place.width()).arg(place.height())
            .arg(widget->frameGeometry().width()).arg(widget->frameGeometry().height())
            .arg(area.x()).arg(area.y()).arg(area.width()).arg(area.height());
    }
};

QTEST_MAIN(TestScreenFit)
#include "test_screen_fit.moc"
