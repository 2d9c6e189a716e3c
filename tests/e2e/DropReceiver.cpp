// A second program for the end-to-end tests: a text box in a window of its own, at a
// fixed place, that takes drops over the real X drag-and-drop protocol. It prints each
// dropped text on standard output, followed by a line feed, and "over" on standard error
// for each position of a drag it answers, so that a test knows when the drag has reached
// it and has had its answer.

#include <QApplication>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QPlainTextEdit>

#include <cstdio>

namespace {

class DropBox : public QPlainTextEdit {
protected:
    void dragMoveEvent(QDragMoveEvent *event) override
    {
        QPlainTextEdit::dragMoveEvent(event);
        std::fputs("over\n", stderr);
        std::fflush(stderr);
    }

    void dropEvent(QDropEvent *event) override
    {
        const QByteArray text = event->mimeData()->text().toUtf8();
        std::fwrite(text.constData(), 1, static_cast<std::size_t>(text.size()), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
        QPlainTextEdit::dropEvent(event);
    }
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    DropBox box;
    box.setObjectName(QStringLiteral("DropBox"));
    box.setWindowTitle(QStringLiteral("drop receiver"));
    // Left of the main window's place on a 1024 × 768 screen; with no window manager
    // this is where it shows.
    box.setGeometry(10, 100, 400, 200);
    box.show();
    return app.exec();
}
