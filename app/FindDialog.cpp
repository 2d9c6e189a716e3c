#include "FindDialog.h"

#include "AnnouncingList.h"
#include "ClassicLook.h"
#include "PlainKeys.h"
#include "SpokenNote.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTextLayout>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Where a result keeps the runs of its text that the query matched.
constexpr int MarkedRole = Qt::UserRole;
// How long typing must pause before the number of results is told: each key would
// otherwise cut the last count short.
constexpr int TypingPause = 500;
const QString NothingFound = QStringLiteral("ничего не найдено");

// Draws a result's plain text with the matched runs in bold. The text goes to a text
// layout as it is, so nothing in the catalogue can be taken for markup.
class MarkedTextDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        const auto marked = index.data(MarkedRole).value<std::vector<finder::Span>>();
        if (marked.empty()) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        QStyleOptionViewItem item = option;
        initStyleOption(&item, index);
        const QWidget *widget = item.widget;
        const QStyle *style = widget ? widget->style() : QApplication::style();
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
        const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &item, widget)
                                   .adjusted(margin, 0, -margin, 0);
        QString text = item.text;
        text.replace(u'\n', QChar::LineSeparator);
        item.text.clear();
        style->drawControl(QStyle::CE_ItemViewItem, &item, painter, widget);

        QTextCharFormat bold;
        bold.setFontWeight(QFont::Bold);
        QList<QTextLayout::FormatRange> formats;
        for (const finder::Span &span : marked)
            formats.append({static_cast<int>(span.Start), static_cast<int>(span.Length), bold});
        QTextOption textOption;
        textOption.setWrapMode(QTextOption::NoWrap);
        textOption.setTextDirection(item.direction);
        QTextLayout layout(text, item.font, painter->device());
        layout.setTextOption(textOption);
        layout.setFormats(formats);
        layout.beginLayout();
        qreal height = 0;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(textRect.width());
            line.setPosition({0, height});
            height += line.height();
        }
        layout.endLayout();

        const QPalette::ColorGroup group = !(item.state & QStyle::State_Enabled) ? QPalette::Disabled
                                           : (item.state & QStyle::State_Active) ? QPalette::Normal
                                                                                 : QPalette::Inactive;
        painter->save();
        painter->setPen(item.palette.color(group, item.state & QStyle::State_Selected
                                                      ? QPalette::HighlightedText
                                                      : QPalette::Text));
        painter->setClipRect(textRect);
        layout.draw(painter, {qreal(textRect.left()), textRect.top() + (textRect.height() - height) / 2});
        painter->restore();
    }
};

} // namespace

FindDialog::FindDialog(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FindDialog"));
    SetUpClassicWindow(this, QStringLiteral("Поиск"));
    resize(520, 320);

    FindEdit = new QLineEdit(this);
    FindEdit->setObjectName(QStringLiteral("FindEdit"));
    FindEdit->setAccessibleName(QStringLiteral("Что найти"));
    FindEdit->setPlaceholderText(QStringLiteral("описание, команда или опкод"));
    FindEdit->installEventFilter(this);
    // Its first caret position would be reported as a move before its focus, which keeps
    // screen readers from announcing the box.
    FindEdit->setCursorPosition(0);

    // The results follow the keys typed into the query box, which keeps the focus: a result
    // that becomes current is announced only when the list itself has the focus.
    FindResults = new AnnouncingList(this);
    FindResults->setObjectName(QStringLiteral("FindResults"));
    FindResults->setAccessibleName(QStringLiteral("Найденные команды"));
    FindResults->setSelectionMode(QAbstractItemView::SingleSelection);
    FindResults->setUniformItemSizes(true);
    FindResults->setItemDelegate(new MarkedTextDelegate(FindResults));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(FindEdit);
    layout->addWidget(FindResults);

    connect(FindEdit, &QLineEdit::textChanged, this, &FindDialog::Filter);
    auto *pause = new QTimer(this);
    pause->setSingleShot(true);
    pause->setInterval(TypingPause);
    connect(FindEdit, &QLineEdit::textChanged, pause, qOverload<>(&QTimer::start));
    connect(pause, &QTimer::timeout, this, [this] {
        Tell(Shown.empty() ? NothingFound : QStringLiteral("Найдено команд: %1").arg(Shown.size()));
    });
    connect(FindEdit, &QLineEdit::returnPressed, this,
            [this] { Pick(FindResults->currentRow()); });
    connect(FindResults, &QListWidget::itemActivated, this,
            [this](QListWidgetItem *item) { Pick(FindResults->row(item)); });

    Filter({});
    FindEdit->setFocus();
    // Sized now, before the dialog has a window, the layout's minimum needs no passing
    // on to the platform when it shows (which the offscreen one cannot do, and says so).
    layout->activate();
}

// The results follow the arrows typed into the filter box, so the hands stay on the keyboard.
bool FindDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == FindEdit && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool plain = IsPlainKey(key);
        switch (key->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            if (plain) {
                const int before = FindResults->currentRow();
                QCoreApplication::sendEvent(FindResults, event);
                // The focus stays here: the result is heard as it becomes current.
                if (FindResults->currentRow() != before && FindResults->currentItem())
                    Tell(FindResults->currentItem()->text());
                return true;
            }
            break;
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Told from the window that opened the dialog, if any: a notification in a dialog is
// heard after the dialog's title, each time.
void FindDialog::Tell(const QString &text)
{
    Announce(parentWidget() ? parentWidget() : this, text);
}

void FindDialog::Filter(const QString &query)
{
    Shown = finder::CatalogueIndex().Find(query);
    const auto categories = catalogue::Categories();

    FindResults->clear();
    for (const finder::Found &found : Shown) {
        const catalogue::Category &category = categories[found.Where.List];
        const catalogue::CatalogueEntry &entry = category.Entries[found.Where.Row];
        const QString heading = QString::fromUtf8(category.Heading) + QStringLiteral(" — ");
        auto *item = new QListWidgetItem(heading + QString::fromUtf8(entry.Description) + u'\n'
                                             + QString::fromUtf8(entry.Line),
                                         FindResults);
        if (found.Marked.empty())
            continue;
        std::vector<finder::Span> marked = found.Marked;
        for (finder::Span &span : marked)
            span.Start += heading.size();
        item->setData(MarkedRole, QVariant::fromValue(std::move(marked)));
    }
    // The greyed line can never be current: the list itself says it as the focus comes.
    FindResults->setAccessibleDescription(Shown.empty() ? NothingFound : QString());
    if (Shown.empty()) {
        auto *nothing = new QListWidgetItem(NothingFound, FindResults);
        nothing->setFlags(Qt::NoItemFlags);
        return;
    }
    FindResults->setCurrentRow(0);
}

void FindDialog::Pick(int row)
{
    if (row < 0 || static_cast<std::size_t>(row) >= Shown.size())
        return;
    const catalogue::EntryId entry = Shown[static_cast<std::size_t>(row)].Where;
    accept();
    emit Picked(entry);
}
