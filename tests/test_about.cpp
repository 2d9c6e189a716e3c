/*
 * Opens the about dialog three times from a running main window and checks its look, texts, keys
 * and remembered place. F1 on a list opens it first, and the menu action opens it twice more. Each
 * whileModal handler is set up before the key or action that opens the dialog, works on the dialog
 * while it is open and ends by closing it. Results leave the handlers through locals captured by
 * reference, to be checked after the dialog is gone.
 */
#include "BuildInfo.h"
#include "MainWindowFixture.h"

#include <QAction>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>

// QObject has to stay the first base: moc requires that of a class with several.
class TestAbout : public QObject, MainWindowFixture {
    Q_OBJECT

private slots:
    // When this check fails, Qt Test skips the test function, so the body below can count on form
    // being there.
    void init() { QVERIFY(startForm()); }
    void cleanup() { stopForm(); }

    void aboutDialog()
    {
        // Made as it first opens, not with the window.
        QVERIFY(!form->findChild<QDialog *>(QStringLiteral("AboutDialog")));

        // Set by the first handler and kept after it, so that the closed dialog can be compared
        // with the one the form still holds.
        QDialog *about = nullptr;
        const auto label = [&about](const char *name) {
            return about->findChild<QLabel *>(QLatin1String(name));
        };
        // A failed QCOMPARE or QVERIFY returns from the handler alone, not from the test. The flag
        // is set on the handler's last line, so it stays false both after an early return and when
        // no dialog opened.
        bool checked = false;
        whileModal([&](QDialog *dialog) {
            about = dialog;
            QCOMPARE(dialog->objectName(), QStringLiteral("AboutDialog"));
            QCOMPARE(dialog->windowTitle(), QStringLiteral("О программе..."));
            QCOMPARE(dialog->size(), QSize(273, 158));
            // Equal limits mean that the user cannot resize it.
            QCOMPARE(dialog->minimumSize(), dialog->maximumSize());
            QVERIFY(!(dialog->windowFlags() & Qt::WindowContextHelpButtonHint));
            QVERIFY(!(dialog->windowFlags() & Qt::WindowMinimizeButtonHint));
            QVERIFY(dialog->windowFlags() & Qt::WindowCloseButtonHint);
            QVERIFY(dialog->isModal());
            QCOMPARE(QApplication::focusWidget(), dialog->findChild<QWidget *>(QStringLiteral("OkButton")));
            // Centred on the screen.
            const QPoint centre = dialog->screen()->availableGeometry().center();
            // The two pixels leave room for rounding: a centre off by (1, 1) passes, by (2, 1)
            // fails.
            QVERIFY((dialog->frameGeometry().center() - centre).manhattanLength() <= 2);

            QCOMPARE(label("ReportNote")->text(), QStringLiteral("при нахождении ошибок сообщать на мыло : "));
            QCOMPARE(label("ReportAddress")->text(), QStringLiteral(SCENARNIK_REPORT_EMAIL));
            QVERIFY(label("ReportAddress")->text().endsWith(QStringLiteral("@example.org")));
            QCOMPARE(label("ProgramName")->text(), QStringLiteral("Сценарник"));
            QCOMPARE(label("VersionLine")->text(), QStringLiteral("Версия 2.0"));
            QCOMPARE(label("Thanks")->text(), QStringLiteral("отдельная благодарность  Morvask"));
            QCOMPARE(label("OpcodeThanks")->text(), QStringLiteral("поиск опкодов Fendrel и ruvo5"));
            QCOMPARE(label("AuthorLine")->text(), QStringLiteral("KORVO  2005 г."));
            // Plain text keeps a label from reading its text as markup. The right edge of a QRect
            // is its last column, so 272 is the furthest a label may reach in a dialog 273 wide.
            for (QLabel *each : dialog->findChildren<QLabel *>()) {
                QCOMPARE(each->textFormat(), Qt::PlainText);
                // Every text shows whole, inside the dialog.
                QVERIFY2(each->geometry().left() >= 0 && each->geometry().right() < 273,
                         qPrintable(each->objectName()));
                QVERIFY2(each->fontMetrics().horizontalAdvance(each->text()) <= each->width(),
                         qPrintable(each->objectName()));
            }
            QCOMPARE(label("ProgramName")->geometry().topLeft(), QPoint(88, 24));
            QCOMPARE(label("AuthorLine")->geometry().top(), 136);
            auto *ok = dialog->findChild<QPushButton *>(QStringLiteral("OkButton"));
            QCOMPARE(ok->geometry(), QRect(88, 112, 97, 25));
            QCOMPARE(ok->text(), QStringLiteral("OK"));
            QVERIFY(ok->isDefault());
            // The classic glyph, a green tick, whatever the style's OK icon looks like.
            const QImage glyph = ok->icon().pixmap(16, 16).toImage();
            int green = 0;
            int other = 0;
            for (int y = 0; y < glyph.height(); ++y) {
                for (int x = 0; x < glyph.width(); ++x) {
                    const QColor pixel = glyph.pixelColor(x, y);
                    // Faint edge pixels have no clear colour and are not counted.
                    if (pixel.alpha() < 128)
                        continue;
                    (pixel.green() > pixel.red() + 60 && pixel.green() > pixel.blue() + 60 ? green : other)++;
                }
            }
            QVERIFY2(green >= 12 && other == 0, qPrintable(QStringLiteral("%1 green, %2 other").arg(green).arg(other)));

            // Esc does nothing; the main window takes no input.
            QTest::keyClick(dialog, Qt::Key_Escape);
            // A plain QDialog closes itself on Esc, so this shows that the key is held back.
            QVERIFY(dialog->isVisible());
            QVERIFY(!form->isActiveWindow());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            checked = true;
        });
        focus(get("CarList"));
        QTest::keyClick(get("CarList"), Qt::Key_F1);
        QVERIFY(checked);
        // Closing only hides the dialog: the form still owns the same object, which is why about
        // may be used here.
        QCOMPARE(form->findChild<QDialog *>(QStringLiteral("AboutDialog")), about);
        QVERIFY(!about->isVisible());
        QCOMPARE(about->result(), int(QDialog::Accepted));

        // The same dialog reopens where it was left, from the menu this time.
        const QPoint movedTo(40, 50);
        whileModal([&](QDialog *dialog) {
            dialog->move(movedTo);
            QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("OkButton")), Qt::LeftButton);
        });
        get<QAction>("AboutAction")->trigger();
        QPoint reopenedAt;
        // Had this handler not run, reopenedAt would stay (0, 0) and the comparison with (40, 50)
        // would fail.
        whileModal([&](QDialog *dialog) {
            reopenedAt = dialog->pos();
            dialog->close();
        });
        get<QAction>("AboutAction")->trigger();
        QCOMPARE(reopenedAt, movedTo);
        QCOMPARE(form->findChildren<QDialog *>(QStringLiteral("AboutDialog")).size(), 1);
    }
};

QTEST_MAIN(TestAbout)
#include "test_about.moc"
