#pragma once

#include "MainWindow.h"
#include "CatalogueText.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDialog>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

// Clipboard contents that count how often they are asked for their formats and for
// their data, each of which is a round trip to the owner on X11.
class WatchedMimeData : public QMimeData {
public:
    mutable int FormatReads = 0;
    mutable int DataReads = 0;

    QStringList formats() const override
    {
        ++FormatReads;
        return QMimeData::formats();
    }

protected:
    QVariant retrieveData(const QString &type, QMetaType as) const override
    {
        ++DataReads;
        return QMimeData::retrieveData(type, as);
    }
};

// A fresh main window for each test function, shown and active, with its controls by name.
// Test classes derive from QObject first and from this, and call startForm() in init().
class MainWindowFixture {
protected:
    std::unique_ptr<MainWindow> form;

    bool startForm()
    {
        // Whatever Qt warns about in a test would warn a user too; only the offscreen
        // platform's own lack of popups (raise, keyboard and mouse grabs) is let pass.
        QTest::failOnWarning(QRegularExpression(QStringLiteral(
            "^(?!This plugin does not support (raise\\(\\)|grabbing the (keyboard|mouse))$)")));
        form = std::make_unique<MainWindow>();
        form->show();
        return QTest::qWaitForWindowActive(form.get());
    }

    void stopForm() { form.reset(); }

    template <typename T = QWidget>
    T *get(const char *name) const
    {
        auto *child = form->findChild<T *>(QLatin1String(name));
        if (!child)
            qFatal("no control %s", name);
        return child;
    }

    // The About dialog, which the window makes as it first opens: opened and closed once.
    QDialog *openedAbout() const
    {
        whileModal([](QDialog *) {});
        get<QAction>("AboutAction")->trigger();
        // As for the dialog: the offscreen platform does not tell the widgets.
        QApplication::setActiveWindow(form.get());
        return get<QDialog>("AboutDialog");
    }

    // 1, the line box, then X, Y and Z.
    QLineEdit *edit(int n) const
    {
        static const char *const names[] = {"LineBox", "XBox", "YBox", "ZBox"};
        return get<QLineEdit>(names[n - 1]);
    }

    // 1 to 3, the lists from the top.
    QListWidget *list(int n) const
    {
        static const char *const names[] = {"ActorList", "CarList", "MiscList"};
        return get<QListWidget>(names[n - 1]);
    }

    void pick(int n, int row) const { list(n)->setCurrentRow(row); }

    static void focus(QWidget *widget)
    {
        widget->setFocus();
        QCOMPARE(QApplication::focusWidget(), widget);
    }

    // Whether the "правка" menu shows the item enabled once it opens.
    bool offeredInEditMenu(const char *item) const
    {
        emit get<QMenu>("EditMenu")->aboutToShow();
        return get<QAction>(item)->isEnabled();
    }

    static QClipboard *clipboard() { return QGuiApplication::clipboard(); }

    // Puts watched text on the clipboard, which owns it from then on.
    static WatchedMimeData *hold(const QString &text)
    {
        auto *data = new WatchedMimeData;
        data->setText(text);
        clipboard()->setMimeData(data);
        return data;
    }

    static void holdImage()
    {
        auto *data = new QMimeData;
        data->setImageData(QImage(4, 4, QImage::Format_RGB32));
        clipboard()->setMimeData(data);
    }

    // Opens the control's right-click menu from the keyboard and runs `use` on it while it
    // shows; the menu closes afterwards.
    static void withContextMenu(QWidget *control, std::function<void(QMenu *)> use)
    {
        QTimer::singleShot(0, [use] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            QVERIFY(menu);
            use(menu);
            menu->close();
        });
        QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(5, 5),
                                control->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(control, &event);
    }

    // Runs `check` once the modal dialog that is about to open is up and active. A failed
    // check leaves the dialog open, so it is closed here for the test to go on.
    static void whileModal(std::function<void(QDialog *)> check)
    {
        QTimer::singleShot(0, [check] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            // The offscreen platform activates the new window but does not tell the
            // widgets, which is what moves the focus into the dialog.
            QApplication::setActiveWindow(dialog);
            if (dialog->isActiveWindow())
                check(dialog);
            if (dialog->isVisible())
                dialog->done(-1);
        });
    }
};
