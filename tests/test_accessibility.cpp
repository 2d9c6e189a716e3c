// The accessible interfaces behind both AT-SPI and UI Automation, on any platform. What is
// announced, and when, needs a bridge an assistive tool listens to, which neither the
// offscreen platform nor Wine has: tests/e2e/accessibility.sh listens on a real AT-SPI bus.
#include "MainWindowFixture.h"

#include <QAccessible>
#include <QLabel>
#include <QTest>

using namespace Qt::StringLiterals;

class TestAccessibility : public QObject, MainWindowFixture {
    Q_OBJECT

private slots:
    void init() { QVERIFY(startForm()); }

    void cleanup() { stopForm(); }

    // Qt's own answer never came for the word or sentence at the end of the text.
    void textQueriesAnswerAtAndPastTheEnd()
    {
        const QString text = u"0001: wait 0 ms"_s;
        const int end = int(text.size());
        for (int n = 1; n <= 4; ++n) {
            edit(n)->setText(text);
            QAccessibleTextInterface *box = QAccessible::queryAccessibleInterface(edit(n))->textInterface();
            QVERIFY(box);
            for (const auto boundary : {QAccessible::CharBoundary, QAccessible::WordBoundary,
                                        QAccessible::SentenceBoundary, QAccessible::LineBoundary,
                                        QAccessible::ParagraphBoundary, QAccessible::NoBoundary}) {
                for (int offset : {end - 1, end, end + 1, -1, -2}) {
                    int start = 0;
                    int stop = 0;
                    box->textBeforeOffset(offset, boundary, &start, &stop);
                    box->textAtOffset(offset, boundary, &start, &stop);
                    box->textAfterOffset(offset, boundary, &start, &stop);
                }
            }
            int start = 0;
            int stop = 0;
            QCOMPARE(box->textAtOffset(end - 1, QAccessible::WordBoundary, &start, &stop), u"ms"_s);
            QCOMPARE(std::pair(start, stop), std::pair(end - 2, end));
            QCOMPARE(box->textAtOffset(end, QAccessible::WordBoundary, &start, &stop), QString());
            QCOMPARE(box->textAtOffset(end, QAccessible::SentenceBoundary, &start, &stop), QString());
            QCOMPARE(box->textAtOffset(end, QAccessible::LineBoundary, &start, &stop), text);
            QCOMPARE(box->textBeforeOffset(end, QAccessible::WordBoundary, &start, &stop), u"ms"_s);
            QCOMPARE(box->textAfterOffset(end - 1, QAccessible::CharBoundary, &start, &stop), QString());
            QCOMPARE(box->textAtOffset(end + 1, QAccessible::WordBoundary, &start, &stop), QString());
            QCOMPARE(std::pair(start, stop), std::pair(-1, -1));
            QCOMPARE(box->textAtOffset(0, QAccessible::WordBoundary, &start, &stop), u"0001"_s);
        }
    }

    // An edit made by an assistive tool is an edit of the box: one line, and undoable.
    void editsByAssistiveToolsAreUndoable()
    {
        QLineEdit *line = edit(1);
        line->setText(u"0001: wait 0 ms"_s);
        QAccessibleEditableTextInterface *box =
            QAccessible::queryAccessibleInterface(line)->editableTextInterface();
        box->replaceText(11, 12, u"5\n0"_s);
        QCOMPARE(line->text(), u"0001: wait 5 0 ms"_s);
        line->undo();
        QCOMPARE(line->text(), u"0001: wait 0 ms"_s);
    }

    void entriesAreCheckBoxesWithTheirLine()
    {
        QListWidget *actor = list(1);
        QAccessibleInterface *entry = QAccessible::queryAccessibleInterface(actor)->child(2);
        QVERIFY(entry);
        QCOMPARE(QAccessible::queryAccessibleInterface(actor)->childCount(), actor->count());
        QCOMPARE(entry->role(), QAccessible::CheckBox);
        QCOMPARE(entry->text(QAccessible::Name), actor->item(2)->text());
        QCOMPARE(entry->text(QAccessible::Description), lineAt(0, 2));
        QVERIFY(entry->state().checkable);
        QVERIFY(!entry->state().checked);

        // The toggle action ticks, as Space does.
        entry->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        QCOMPARE(actor->item(2)->checkState(), Qt::Checked);
        QVERIFY(entry->state().checked);
        pick(1, 2);
        focus(actor);
        QTest::keyClick(actor, Qt::Key_Space);
        QCOMPARE(actor->item(2)->checkState(), Qt::Unchecked);
    }

    // The red note, which Tab never reaches, describes the line it is about, and only it.
    void theRedNoteIsHeard()
    {
        const QString note = get<QLabel>("QuoteNote")->text();
        QCOMPARE(QAccessible::queryAccessibleInterface(get("LineBox"))->text(QAccessible::Description), note);
        QCOMPARE(QAccessible::queryAccessibleInterface(get("CopyButton"))->text(QAccessible::Description), QString());
    }

    // A screen reader says a menu's name as it opens; unnamed, it says only "menu".
    void menusNamedByTheirTitles()
    {
        const auto name = [](QWidget *menu) {
            return QAccessible::queryAccessibleInterface(menu)->text(QAccessible::Name);
        };
        QCOMPARE(name(get("FileMenu")), u"файл"_s);
        QCOMPARE(name(get("EditMenu")), u"правка"_s);
        QCOMPARE(name(get("HelpMenu")), u"помощь"_s);
        QString listMenu;
        withContextMenu(list(2), [&](QMenu *menu) { listMenu = name(menu); });
        QCOMPARE(listMenu, u"Команды CAR"_s);
        QString editMenu;
        withContextMenu(edit(1), [&](QMenu *menu) { editMenu = name(menu); });
        QCOMPARE(editMenu, u"правка"_s);
    }
};

QTEST_MAIN(TestAccessibility)
#include "test_accessibility.moc"
