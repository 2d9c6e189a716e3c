// The least a Qt Widgets program shaped like scenarnik costs to start: one fixed-size
// window with a menu bar, three lists of 60 rows and four line boxes, nothing else.
// scripts/bench measures its start-up beside the real program's. Built a second time
// with DESIGN_FONTS (bare_window_fonts), the same window shows text in each of the four
// fonts the program's window is designed in, the classic face at 11 pixels, 13 bold,
// 16 bold and 12, which sets what the fonts cost apart from what the program adds.
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>

#include <tuple>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);

    QMainWindow window;
    window.setObjectName(QStringLiteral("BareWindow"));
    window.setWindowTitle(QStringLiteral("bare_window"));
    window.setFixedSize(410, 700);
#ifdef DESIGN_FONTS
    const auto design = [](int pixelHeight, bool bold) {
        QFont font(QStringLiteral("MS Sans Serif"));
        font.setStyleHint(QFont::SansSerif);
        font.setPixelSize(pixelHeight);
        font.setBold(bold);
        return font;
    };
    window.setFont(design(11, false));
#endif

    QMenuBar *bar = window.menuBar();
    bar->setObjectName(QStringLiteral("BareMenuBar"));
    for (const QString &title : {QStringLiteral("файл"), QStringLiteral("правка"), QStringLiteral("помощь")}) {
        QMenu *menu = bar->addMenu(title);
        menu->setObjectName(title);
        menu->addAction(title)->setObjectName(title + QStringLiteral("Action"));
    }

    auto *client = new QWidget(&window);
    client->setObjectName(QStringLiteral("BareClient"));
    window.setCentralWidget(client);
    for (int list = 0; list < 3; ++list) {
        auto *view = new QListWidget(client);
        view->setObjectName(QStringLiteral("List%1").arg(list + 1));
        view->setGeometry(8, 8 + 96 * list, 385, 81);
        for (int row = 0; row < 60; ++row)
            view->addItem(QStringLiteral("строка %1 списка %2").arg(row + 1).arg(list + 1));
    }
    for (int box = 0; box < 4; ++box) {
        auto *edit = new QLineEdit(client);
        edit->setObjectName(QStringLiteral("Edit%1").arg(box + 1));
        edit->setGeometry(40, 376 + 32 * box, 345, 21);
    }
#ifdef DESIGN_FONTS
    const std::tuple<const char *, QString, QFont> texts[] = {
        {"Edit2", QStringLiteral("опкоды ACTOR CAR РАЗНОЕ"), design(13, true)},
        {"Edit3", QStringLiteral("X: Y: Z:"), design(16, true)},
        {"Edit4", QStringLiteral("если вы увидели такой символ"), design(12, false)},
    };
    for (const auto &[name, text, font] : texts) {
        auto *edit = client->findChild<QLineEdit *>(QLatin1String(name));
        edit->setFont(font);
        edit->setText(text);
    }
#endif

    window.show();
    return QApplication::exec();
}
