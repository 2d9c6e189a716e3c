#pragma once

#include "Unit1.h"
#include "catalogue/Catalogue.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QTest>

#include <memory>
#include <string_view>

// A fresh main window for each test function, shown and active, with its controls by name.
// Test classes derive from QObject first and from this, and call StartForm() in init().
class MainWindowFixture {
protected:
    std::unique_ptr<TForm1> form;

    bool StartForm()
    {
        // Whatever Qt warns about in a test would warn a user too; only the offscreen
        // platform's own lack of popups (raise, keyboard and mouse grabs) is let pass.
        QTest::failOnWarning(QRegularExpression(QStringLiteral(
            "^(?!This plugin does not support (raise\\(\\)|grabbing the (keyboard|mouse))$)")));
        form = std::make_unique<TForm1>();
        form->show();
        return QTest::qWaitForWindowActive(form.get());
    }

    void StopForm() { form.reset(); }

    template <typename T = QWidget>
    T *get(const char *name) const
    {
        auto *child = form->findChild<T *>(QLatin1String(name));
        if (!child)
            qFatal("no control %s", name);
        return child;
    }

    QLineEdit *edit(int n) const
    {
        return get<QLineEdit>(QByteArray("Edit" + QByteArray::number(n)).constData());
    }

    QListWidget *list(int n) const
    {
        return get<QListWidget>(QByteArray("CheckListBox" + QByteArray::number(n)).constData());
    }

    static QString LineAt(std::size_t category, int position)
    {
        return QString::fromUtf8(
            catalogue::Categories()[category].Entries[static_cast<std::size_t>(position)].Line);
    }
};
