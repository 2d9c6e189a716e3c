#include "GroupFrame.h"

#include <QPainter>
#include <QStyle>
#include <qdrawutil.h>

namespace {

// The caption's distance from the frame's left edge, and the gap either side of it.
constexpr int CaptionInset = 8;
constexpr int CaptionGap = 2;

} // namespace

void GroupFrame::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QFontMetrics metrics = fontMetrics();
    const QRect caption(CaptionInset, 0,
                        metrics.horizontalAdvance(title()) + 2 * CaptionGap, metrics.height());

    // The etched line of the classic frame, in the palette's own shades. The styles' group
    // frame cannot serve: some leave room above it for a caption of their own.
    painter.save();
    painter.setClipRegion(QRegion(rect()).subtracted(caption));
    qDrawShadeRect(&painter, rect().adjusted(0, metrics.height() / 2, 0, 0), palette(), true, 1, 0);
    painter.restore();

    style()->drawItemText(&painter, caption.adjusted(CaptionGap, 0, -CaptionGap, 0),
                          Qt::AlignLeft | Qt::AlignVCenter, palette(), isEnabled(), title(),
                          QPalette::WindowText);
}
