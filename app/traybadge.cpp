#include "traybadge.h"

#include <QImage>
#include <QList>
#include <QPainter>

namespace {

constexpr int GlyphWidth = 3;
constexpr int GlyphHeight = 5;

// The glyphs "0123456789+" row by row from the top, three pixels wide and
// four apart, "#" for a pixel. Digits this small stay readable only when every
// stroke is a whole pixel: no font is drawn this sharp.
// clang-format off
constexpr const char* Font[GlyphHeight] = {
    "### .#. ### ### #.# ### ### ### ### ### ...",
    "#.# ##. ..# ..# #.# #.. #.. ..# #.# #.# .#.",
    "#.# .#. ### .## ### ### ### .#. ### ### ###",
    "#.# .#. #.. ..# ..# ..# #.# .#. #.# ..# .#.",
    "### ### ### ### ..# ### ### .#. ### ### ...",
};
// clang-format on

bool inGlyph(QChar character, int x, int y)
{
    const int index = character == QLatin1Char('+') ? 10 : character.digitValue();
    return Font[y][index * (GlyphWidth + 1) + x] == '#';
}

// Glyphs side by side with one pixel between them, in pixels of `scale`.
int textWidth(const QString& text, int scale)
{
    return scale * (int(text.size()) * (GlyphWidth + 1) - 1);
}

// The picture `pixels` wide and high.
QPixmap picture(const QPixmap& flagUp, int count, int pixels)
{
    // The pictures are drawn at 32 pixels: twice that is pixel-doubled, any
    // other size smoothed.
    const Qt::TransformationMode mode =
        pixels % flagUp.width() == 0 ? Qt::FastTransformation : Qt::SmoothTransformation;
    QImage image = flagUp.toImage()
                       .convertToFormat(QImage::Format_ARGB32_Premultiplied)
                       .scaled(pixels, pixels, Qt::IgnoreAspectRatio, mode);

    const QString digits = TrayBadge::text(count);
    // One glyph pixel per 16 picture pixels, as many as the width allows.
    const int border = 1;
    int scale = qMax(1, pixels / 16);
    while (scale > 1 && textWidth(digits, scale) + 2 * (scale + border) > pixels)
        --scale;
    const int margin = scale + border;
    const int height = GlyphHeight * scale + 2 * margin;
    const QSize badge(qMax(textWidth(digits, scale) + 2 * margin, height), height);
    const QRect outline(QPoint(pixels - badge.width(), pixels - badge.height()), badge);

    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // A white rim keeps the badge apart from the red flag above it and from a dark panel.
    // A single digit sits in a circle. Beside more of them the corners are
    // rounded less, so that every glyph pixel has the badge's red around it.
    const qreal radius = badge.width() == badge.height() ? badge.height() / 2.0 : margin;
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(outline, radius, radius);
    painter.setBrush(QColor(0xc6, 0x28, 0x28));
    const QRect inside = outline.adjusted(border, border, -border, -border);
    painter.drawRoundedRect(inside, radius - border, radius - border);

    QPoint origin = outline.topLeft() + QPoint((badge.width() - textWidth(digits, scale)) / 2, margin);
    for (const QChar character : digits) {
        for (int y = 0; y < GlyphHeight; ++y)
            for (int x = 0; x < GlyphWidth; ++x)
                if (inGlyph(character, x, y))
                    painter.fillRect(QRect(origin + QPoint(x, y) * scale, QSize(scale, scale)), Qt::white);
        origin.rx() += (GlyphWidth + 1) * scale;
    }
    painter.end();
    return QPixmap::fromImage(image);
}

} // namespace

QString TrayBadge::text(int count)
{
    return count > 99 ? QStringLiteral("99+") : QString::number(count);
}

QIcon TrayBadge::icon(const QPixmap& flagUp, int count)
{
    // Every picture in screen pixels: QIcon hands the doubled ones out for a
    // 2× screen, and a tray that asks over D-Bus for 44 or 64 pixels finds
    // them too.
    QIcon icon;
    QList<int> drawn;
    for (const int factor : {1, 2})
        for (const int size : Sizes)
            if (!drawn.contains(size * factor)) {
                drawn.append(size * factor);
                icon.addPixmap(picture(flagUp, count, size * factor));
            }
    return icon;
}
