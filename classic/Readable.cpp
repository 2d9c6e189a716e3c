#include "Readable.h"

#include <QEvent>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

double Luminance(const QColor &colour)
{
    const auto linear = [](float channel) {
        return channel <= 0.04045f ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    const QColor rgb = colour.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) + 0.0722 * linear(rgb.blueF());
}

// With no designed colour, the Inactive group's is the Active group's own, readable.
class ReadableColour : public QObject {
public:
    ReadableColour(QWidget *widget, QPalette::ColorRole role, QPalette::ColorRole background,
                   std::optional<QColor> designed)
        : QObject(widget), Widget(widget), Role(role), Background(background), Designed(designed)
    {
        widget->installEventFilter(this);
        Apply();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == Widget && event->type() == QEvent::PaletteChange)
            Apply();
        return false;
    }

private:
    void Apply()
    {
        QPalette palette = Widget->palette();
        // The first time the colour is the widget's own from then on; a palette set
        // afterwards comes back here as a change, which then finds nothing to do.
        bool changed = !Set;
        const QColor designed = Designed.value_or(palette.color(QPalette::Active, Role));
        for (const auto group : {QPalette::Active, QPalette::Inactive}) {
            if (group == QPalette::Active && !Designed)
                continue;
            const QColor shade = ReadableShade(designed, palette.color(group, Background));
            changed = changed || palette.color(group, Role) != shade;
            palette.setColor(group, Role, shade);
        }
        Set = true;
        if (changed)
            Widget->setPalette(palette);
    }

    QWidget *Widget;
    QPalette::ColorRole Role;
    QPalette::ColorRole Background;
    std::optional<QColor> Designed;
    bool Set = false;
};

} // namespace

double ContrastRatio(const QColor &one, const QColor &other)
{
    const double first = Luminance(one);
    const double second = Luminance(other);
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

QColor ReadableShade(const QColor &designed, const QColor &background, double least)
{
    if (ContrastRatio(designed, background) >= least)
        return designed;
    const bool darker = ContrastRatio(Qt::black, background) >= ContrastRatio(Qt::white, background);
    const QColor hsl = designed.toHsl();
    // Halves the step to the lightness nearest the designed one that still reads.
    float near = hsl.lightnessF();
    float far = darker ? 0.0f : 1.0f;
    for (int step = 0; step < 24; ++step) {
        const float middle = (near + far) / 2;
        if (ContrastRatio(QColor::fromHslF(hsl.hslHueF(), hsl.hslSaturationF(), middle), background) >= least)
            far = middle;
        else
            near = middle;
    }
    // Drawn with eight bits a channel, which may round the shade back below the
    // contrast: then a step further.
    const float step = darker ? -1.0f / 512 : 1.0f / 512;
    const auto shadeAt = [&hsl](float lightness) {
        return QColor(QColor::fromHslF(hsl.hslHueF(), hsl.hslSaturationF(), lightness).rgb());
    };
    QColor shade = shadeAt(far);
    while (ContrastRatio(shade, background) < least && far > 0 && far < 1) {
        far = std::clamp(far + step, 0.0f, 1.0f);
        shade = shadeAt(far);
    }
    return shade;
}

void KeepReadable(QWidget *widget, QPalette::ColorRole role, QPalette::ColorRole background,
                  const QColor &designed)
{
    new ReadableColour(widget, role, background, designed);
}

void KeepInactiveReadable(QWidget *widget, QPalette::ColorRole role, QPalette::ColorRole background)
{
    new ReadableColour(widget, role, background, std::nullopt);
}
