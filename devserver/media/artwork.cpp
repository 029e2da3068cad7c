/*
 * Paints banners and badges in memory and returns them as PNG bytes. The variant number picks a
 * palette and also shifts the circles of a banner or the point count of a badge's star. Each
 * painter is ended before its image is encoded, so that all drawing has reached the pixels.
 */
#include "media/artwork.h"

#include <QBuffer>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <array>
#include <cmath>

namespace devserver {

namespace {
// from and to are the two ends of the background gradient; accent colours the shapes on top.
struct Palette {
    QColor from;
    QColor to;
    QColor accent;
};

const std::array<Palette, 6> palettes{{
    {QColor(0x4C, 0x3F, 0xE4), QColor(0x54, 0x59, 0xEB), QColor(0xA4, 0xB0, 0xFE)},
    {QColor(0x25, 0x1F, 0x39), QColor(0x27, 0x2A, 0x4E), QColor(0x8F, 0x99, 0xFA)},
    {QColor(0x0F, 0x76, 0x6E), QColor(0x22, 0xC5, 0x5E), QColor(0xD9, 0xF9, 0x9D)},
    {QColor(0xC2, 0x41, 0x0C), QColor(0xF5, 0x9E, 0x0B), QColor(0xFE, 0xF3, 0xC7)},
    {QColor(0x9D, 0x17, 0x4D), QColor(0xEC, 0x48, 0x99), QColor(0xFC, 0xE7, 0xF3)},
    {QColor(0x1E, 0x3A, 0x8A), QColor(0x38, 0xBD, 0xF8), QColor(0xE0, 0xF2, 0xFE)},
}};

const Palette& paletteOf(int variant) {
    // The remainder wraps larger numbers into the table: variant 7 uses entry 1, and so does -1.
    return palettes[std::size_t(std::abs(variant)) % palettes.size()];
}

std::string encodePng(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

void drawBubble(QPainter& painter, const QRectF& box, const QColor& colour) {
    QPainterPath bubble;
    // The corner radius is 40% of the height, so a bubble 80 high gets corners of 32.
    bubble.addRoundedRect(box, box.height() / 2.5, box.height() / 2.5);
    QPainterPath tail;
    // The tail starts 2 pixels inside the box so that the two shapes overlap. For the 300 x 80 box
    // at (540, 110) its tip lands at (576, 218).
    tail.moveTo(box.left() + box.width() * 0.2, box.bottom() - 2);
    tail.lineTo(box.left() + box.width() * 0.12, box.bottom() + box.height() * 0.35);
    tail.lineTo(box.left() + box.width() * 0.35, box.bottom() - 2);
    // One fill of the united shape keeps a translucent colour even; separate fills would blend
    // twice where they overlap.
    painter.fillPath(bubble.united(tail), colour);
}
} // namespace

std::string bannerPng(int variant) {
    const Palette& palette = paletteOf(variant);
    QImage image(976, 400, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient background(0, 0, image.width(), image.height());
    background.setColorAt(0, palette.from);
    background.setColorAt(1, palette.to);
    // A new QImage has undefined pixels, and this fill covers them all.
    painter.fillRect(image.rect(), background);

    QColor glow = palette.accent;
    glow.setAlpha(60);
    for (int i = 0; i < 5; ++i) {
        // Radii cycle through 60, 95 and 130, and the variant sets where the cycle starts.
        const double radius = 60 + 35 * ((i + variant) % 3);
        painter.setBrush(glow);
        painter.setPen(Qt::NoPen);
        // Centres step 190 to the right, while the height wraps within 260: for variant 0 and i =
        // 3, 291 % 260 = 31 puts the centre at y = 111.
        painter.drawEllipse(QPointF(120 + i * 190, 80 + ((i * 97 + variant * 31) % 260)), radius,
                            radius);
    }
    drawBubble(painter, QRectF(540, 110, 300, 80), QColor(255, 255, 255, 230));
    drawBubble(painter, QRectF(600, 230, 240, 64), palette.accent);
    QColor line = palette.from;
    line.setAlpha(160);
    // Bars that stand for lines of text in the first bubble, 230, 170 and 110 wide.
    for (int i = 0; i < 3; ++i)
        painter.fillRect(QRectF(575, 130 + i * 16, 230 - i * 60, 8), line);
    painter.end();
    return encodePng(image);
}

std::string badgePng(int variant) {
    const Palette& palette = paletteOf(variant);
    QImage image(256, 256, QImage::Format_ARGB32_Premultiplied);
    // Clears the undefined pixels, so the corners outside the disc stay transparent.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QRadialGradient disc(QPointF(96, 80), 200);
    disc.setColorAt(0, palette.to);
    disc.setColorAt(1, palette.from);
    painter.setBrush(disc);
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QRectF(0, 0, 256, 256));

    // A star with as many points as the variant suggests, so the badges tell apart.
    const int points = 4 + std::abs(variant) % 4;
    QPainterPath star;
    for (int i = 0; i < points * 2; ++i) {
        // Corners alternate between the outer and inner radius, and taking off a quarter turn puts
        // the first tip at the top, (128, 44).
        const double angle = M_PI * i / points - M_PI / 2;
        const double radius = i % 2 == 0 ? 84 : 38;
        const QPointF point(128 + radius * std::cos(angle), 128 + radius * std::sin(angle));
        if (i == 0)
            star.moveTo(point);
        else
            star.lineTo(point);
    }
    star.closeSubpath();
    painter.fillPath(star, palette.accent);
    painter.end();
    return encodePng(image);
}

} // namespace devserver
