/*
 * Gives classic windows their shared title, font and sizing, and keeps the text of one-line boxes
 * from being clipped. For a box, an event filter owned by it measures the room its style leaves
 * and remeasures whenever style, font or size changes.
 */
#include "ClassicLook.h"

#include "NormalWindow.h"
#include "TrueSizeHints.h"

#include <QEvent>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>

namespace {

class WholeText : public QObject {
public:
    explicit WholeText(QLineEdit *box)
        : QObject(box), Box(box)
    {
        box->installEventFilter(this);
        Fit();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != Box)
            return false;
        switch (event->type()) {
        case QEvent::StyleChange:
        case QEvent::FontChange:
        case QEvent::Resize:
        case QEvent::Polish:
            Fit();
            break;
        default:
            break;
        }
        // The box still handles the event itself.
        return false;
    }

private:
    void Fit()
    {
        // What QLineEdit::initStyleOption gives its style.
        QStyleOptionFrame option;
        option.initFrom(Box);
        option.rect = Box->contentsRect();
        option.lineWidth = Box->hasFrame()
            ? Box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, Box) : 0;
        option.state |= QStyle::State_Sunken;
        const QRect contents = Box->style()->subElementRect(QStyle::SE_LineEditContents, &option, Box);
        const int needed = Box->fontMetrics().height();
        QMargins margins = Box->textMargins();
        // The style's contents rectangle leaves text margins out, so vertical ones are worked out
        // afresh and never add up; horizontal ones stay.
        margins.setTop(0);
        margins.setBottom(0);
        if (contents.height() < needed) {
            // Into the frame's edge, evenly, as far as the box reaches.
            const int missing = needed - contents.height();
            // Negative margins enlarge the text area. With 3 pixels missing, the top gives 2 and
            // the bottom 1, each capped by the space between contents and box edge.
            margins.setTop(-std::min(missing - missing / 2, contents.top()));
            margins.setBottom(-std::min(missing / 2, Box->height() - 1 - contents.bottom()));
        }
        // Setting margins triggers a new layout and repaint, so equal ones are skipped.
        if (margins != Box->textMargins())
            Box->setTextMargins(margins);
    }

    QLineEdit *Box;
};

} // namespace

void SetUpClassicWindow(QWidget *window, const QString &title, std::optional<QSize> fixedSize)
{
    window->setWindowTitle(title);
    window->setFont(ClassicFont(11));
    if (fixedSize)
        window->setFixedSize(*fixedSize);
    KeepNormalState(window);
    if (fixedSize)
        KeepSizeHintsTrue(window);
}

void KeepTextWhole(QLineEdit *box)
{
    // The box, as parent, deletes it.
    new WholeText(box);
}
