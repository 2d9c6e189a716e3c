#include "FindDialog.h"

#include "ClassicLook.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

FindDialog::FindDialog(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FindDialog"));
    setWindowTitle(QStringLiteral("Поиск"));
    setFont(ClassicFont(11));
    resize(520, 320);

    FindEdit = new QLineEdit(this);
    FindEdit->setObjectName(QStringLiteral("FindEdit"));
    FindEdit->setPlaceholderText(QStringLiteral("описание, команда или опкод"));
    FindEdit->installEventFilter(this);

    FindResults = new QListWidget(this);
    FindResults->setObjectName(QStringLiteral("FindResults"));
    FindResults->setSelectionMode(QAbstractItemView::SingleSelection);
    FindResults->setUniformItemSizes(true);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(FindEdit);
    layout->addWidget(FindResults);

    connect(FindEdit, &QLineEdit::textChanged, this, &FindDialog::Filter);
    connect(FindEdit, &QLineEdit::returnPressed, this,
            [this] { Pick(FindResults->currentRow()); });
    connect(FindResults, &QListWidget::itemActivated, this,
            [this](QListWidgetItem *item) { Pick(FindResults->row(item)); });

    Filter({});
    FindEdit->setFocus();
}

// The results follow the arrows typed into the filter box, so the hands stay on the keyboard.
bool FindDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == FindEdit && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool plain = (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        switch (key->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            if (plain) {
                QCoreApplication::sendEvent(FindResults, event);
                return true;
            }
            break;
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void FindDialog::Filter(const QString &query)
{
    shown = finder::CatalogueIndex().Find(query);
    const auto categories = catalogue::Categories();

    FindResults->clear();
    for (const finder::Match &match : shown) {
        const catalogue::Category &category = categories[match.Category];
        const catalogue::CatalogueEntry &entry = category.Entries[match.Position];
        FindResults->addItem(QString::fromUtf8(category.Heading) + QStringLiteral(" — ")
                             + QString::fromUtf8(entry.Description) + u'\n' + QString::fromUtf8(entry.Line));
    }
    if (shown.empty()) {
        auto *nothing = new QListWidgetItem(QStringLiteral("ничего не найдено"), FindResults);
        nothing->setFlags(Qt::NoItemFlags);
        return;
    }
    FindResults->setCurrentRow(0);
}

void FindDialog::Pick(int row)
{
    if (row < 0 || static_cast<std::size_t>(row) >= shown.size())
        return;
    const finder::Match match = shown[static_cast<std::size_t>(row)];
    accept();
    emit Picked(match);
}
