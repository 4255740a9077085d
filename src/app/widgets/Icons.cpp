/*
 * Draws each menu icon at run time onto a transparent kIconSize-square pixmap. Small helpers paint
 * shared pieces: a folder or disk base, a helmet or bars badge, and turning or transfer arrows.
 * draw picks and combines them for each IconId, and makeIcon is the only way out of the file.
 * Coordinates are pixels of that square. Outlines sit on .5 offsets, so a one-pixel pen covers
 * whole pixels.
 */
#include "app/widgets/Icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace pw::app {

namespace {

// A base: a 14 x 10 body with a 6 x 2 tab on its top left. Any badge drawn after it lands over its
// lower right.
void folder(QPainter& p) {
    p.setPen(QColor(120, 90, 20));
    p.setBrush(QColor(240, 200, 90));
    p.drawRect(QRectF(1.5, 5.5, 14, 10));
    p.drawRect(QRectF(1.5, 3.5, 6, 2));
}

// A base: a 14 x 15 body, a white shutter along the top and a grey label along the bottom.
void floppy(QPainter& p) {
    p.setPen(QColor(20, 40, 90));
    p.setBrush(QColor(60, 100, 190));
    p.drawRect(QRectF(1.5, 1.5, 14, 15));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4.5, 1.5, 8, 5));
    p.setBrush(QColor(210, 210, 210));
    p.drawRect(QRectF(4.5, 10.5, 8, 6));
}

// A badge with no outline. All three bars end at y = 17, with heights 6, 9 and 12, so they rise to
// the right over the base.
void bars(QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 30, 30));
    p.drawRect(QRectF(10, 11, 2, 6));
    p.setBrush(QColor(30, 150, 40));
    p.drawRect(QRectF(13, 8, 2, 9));
    p.setBrush(QColor(240, 150, 0));
    p.drawRect(QRectF(16, 5, 2, 12));
}

// Qt angles are in sixteenths of a degree: 0 to 180 * 16 is the upper half of the 9 x 9 circle.
// The rectangle under it is the visor.
void helmet(QPainter& p) {
    p.setPen(QColor(120, 0, 0));
    p.setBrush(QColor(220, 30, 30));
    p.drawChord(QRectF(9, 8, 9, 9), 0, 180 * 16);
    p.drawRect(QRectF(9.5, 12.5, 8, 3));
}

// A curved arrow turning back to the left (undo), or mirrored to the right (redo).
void turnArrow(QPainter& p, bool right) {
    // Translating by 18 and then scaling x by -1 maps x to 18 - x. The head's tip at x = 1 then
    // lands at x = 17, pointing right. The mirror stays on the painter after return.
    if (right) {
        p.translate(kIconSize, 0);
        p.scale(-1, 1);
    }
    p.setPen(QPen(QColor(30, 70, 150), 2.2));
    p.setBrush(Qt::NoBrush);
    QPainterPath curve;
    // The curve starts at (5, 7), just right of the head's tip at (1, 7), and bends over to end
    // low at (13, 15).
    curve.moveTo(5, 7);
    curve.cubicTo(12, 3, 18, 9, 13, 15);
    p.drawPath(curve);
    QPainterPath head;
    head.moveTo(1, 7);
    head.lineTo(7, 2.5);
    head.lineTo(7, 11.5);
    head.closeSubpath();
    // The head is filled without an outline, so its point stays sharp.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 70, 150));
    p.drawPath(head);
}

// The game's files (a drive) with an arrow out of it (import) or into it (export).
void transferArrow(QPainter& p, bool intoGame) {
    // The drive body sits along the bottom, y 11.5 to 16.5, leaving the top for the arrow.
    p.setPen(QColor(60, 60, 60));
    p.setBrush(QColor(190, 190, 190));
    p.drawRect(QRectF(1.5, 11.5, 15, 5));
    p.setBrush(QColor(30, 150, 40));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRectF(12.5, 13, 2, 2));
    p.setBrush(QColor(30, 70, 150));
    // Into the game, the shaft runs from y = 1 to 6.5 and the head points down from 6.5 to 11,
    // onto the drive. Out of it, the shaft runs from 3.5 to 9 and the head points up from 4 to 0.
    p.drawRect(QRectF(7.5, intoGame ? 1 : 3.5, 3, 5.5));
    QPainterPath head;
    if (intoGame) {
        head.moveTo(4, 6.5);
        head.lineTo(14, 6.5);
        head.lineTo(9, 11);
    } else {
        head.moveTo(4, 4);
        head.lineTo(14, 4);
        head.lineTo(9, 0);
    }
    head.closeSubpath();
    p.drawPath(head);
}

// Each case paints on the empty pixmap. Within a case the base comes first, so the badge drawn
// second covers it.
void draw(QPainter& p, IconId id) {
    switch (id) {
        case IconId::LoadTeam:
            folder(p);
            helmet(p);
            break;
        case IconId::SaveTeam:
            floppy(p);
            helmet(p);
            break;
        case IconId::LoadPerformance:
            folder(p);
            bars(p);
            break;
        case IconId::SavePerformance:
            floppy(p);
            bars(p);
            break;
        case IconId::Quit:
            p.setPen(QColor(90, 60, 30));
            p.setBrush(QColor(170, 120, 70));
            p.drawRect(QRectF(3.5, 1.5, 9, 15));
            p.setPen(QPen(QColor(200, 0, 0), 2));
            p.drawLine(QPointF(11, 9), QPointF(17, 9));
            p.drawLine(QPointF(14, 6), QPointF(17, 9));
            p.drawLine(QPointF(14, 12), QPointF(17, 9));
            break;
        case IconId::DefaultAll: {
            p.setPen(QPen(QColor(20, 110, 40), 2.2));
            p.setBrush(Qt::NoBrush);
            // The arc starts at 60 degrees and sweeps 280 degrees, leaving an 80-degree gap at the
            // upper right. The head fills that gap, pointing right at (16, 4).
            p.drawArc(QRectF(3, 3, 12, 12), 60 * 16, 280 * 16);
            QPainterPath head;
            head.moveTo(11, 1);
            head.lineTo(16, 4);
            head.lineTo(11, 7.5);
            head.closeSubpath();
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(20, 110, 40));
            p.drawPath(head);
            break;
        }
        case IconId::ChangeCarsWad:
            p.setPen(QColor(90, 60, 20));
            p.setBrush(QColor(200, 150, 80));
            p.drawRect(QRectF(2.5, 5.5, 13, 11));
            p.drawLine(QPointF(2.5, 9.5), QPointF(15.5, 9.5));
            p.setBrush(QColor(230, 180, 110));
            // The lid is a slanted four-sided shape over the box's top edge.
            p.drawPolygon(QPolygonF(
                {QPointF(2.5, 5.5), QPointF(5.5, 1.5), QPointF(15.5, 1.5), QPointF(15.5, 5.5)}));
            break;
        case IconId::ChangeGamePath: {
            p.setPen(QColor(50, 50, 50));
            p.setBrush(QColor(230, 230, 230));
            p.drawRect(QRectF(1.5, 2.5, 15, 13));
            p.setBrush(QColor(40, 70, 160));
            p.drawRect(QRectF(1.5, 2.5, 15, 3));
            // Chequered flag corner: a racing game executable.
            for (int y = 0; y < 3; ++y)
                for (int x = 0; x < 4; ++x)
                    p.fillRect(QRectF(4 + 2.5 * x, 7.5 + 2.5 * y, 2.5, 2.5),
                               (x + y) % 2 ? Qt::black : Qt::white);
            // The 4 x 3 chequer spans x 4 to 14 and y 7.5 to 15. A square is black when x + y is
            // odd: (0, 0) is white, (1, 0) black.
            break;
        }
        case IconId::ChangeImagesPath:
            p.setPen(QColor(60, 60, 60));
            p.setBrush(QColor(150, 200, 250));
            p.drawRect(QRectF(1.5, 3.5, 15, 12));
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(60, 150, 60));
            // Two peaks at (7, 8) and (13, 10) form the landscape. The sun is drawn after it,
            // above the right peak.
            p.drawPolygon(QPolygonF({QPointF(2, 15), QPointF(7, 8), QPointF(11, 13),
                                     QPointF(13, 10), QPointF(16, 15)}));
            p.setBrush(QColor(250, 210, 40));
            p.drawEllipse(QRectF(11, 5, 3, 3));
            break;
        case IconId::RestoreGameFiles: {
            floppy(p);
            // A turning-back arrow over the disk.
            p.setPen(QPen(QColor(200, 90, 0), 2.2));
            p.setBrush(Qt::NoBrush);
            // Starting at the top (90 degrees) and sweeping 270 degrees leaves the upper-right
            // quarter open. The head's tip at (11, 5) meets the arc's top at (10, 5).
            p.drawArc(QRectF(5, 5, 10, 10), 90 * 16, 270 * 16);
            QPainterPath head;
            head.moveTo(6, 2);
            head.lineTo(11, 5);
            head.lineTo(6, 8);
            head.closeSubpath();
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(200, 90, 0));
            p.drawPath(head);
            break;
        }
        case IconId::About: {
            p.setPen(QColor(20, 60, 140));
            p.setBrush(QColor(50, 110, 210));
            p.drawEllipse(QRectF(1.5, 1.5, 15, 15));
            p.setPen(Qt::NoPen);
            p.setBrush(Qt::white);
            // A dot over a stem, both white, form an "i" on the blue disc.
            p.drawEllipse(QRectF(8, 4, 2.2, 2.2));
            p.drawRect(QRectF(8, 7.5, 2.2, 6.5));
            break;
        }
        case IconId::Undo:
        case IconId::Redo:
            turnArrow(p, id == IconId::Redo);
            break;
        case IconId::ImportAll:
        case IconId::ExportAll:
            // Export All writes into the game's files, so it gets the arrow pointing into the
            // drive.
            transferArrow(p, id == IconId::ExportAll);
            break;
        case IconId::RevertValue:
            // A changed box (the marks' amber) with the turning-back arrow over it.
            p.setPen(QColor(160, 110, 0));
            p.setBrush(QColor(255, 226, 150));
            p.drawRect(QRectF(1.5, 9.5, 15, 7));
            // turnArrow with false adds no mirror, so the arrow draws over the box as for Undo.
            turnArrow(p, false);
            break;
        case IconId::FindValue:
            p.setPen(QPen(QColor(60, 60, 60), 2));
            p.setBrush(QColor(200, 230, 255));
            p.drawEllipse(QRectF(2, 2, 10, 10));
            // The handle's round cap keeps its end soft. It starts at (11, 11), on the lens's rim.
            p.setPen(QPen(QColor(60, 60, 60), 3, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(11, 11), QPointF(16, 16));
            break;
        case IconId::ShowChanges:
            // A list with a marked line.
            p.setPen(QColor(90, 90, 90));
            p.setBrush(Qt::white);
            p.drawRect(QRectF(1.5, 1.5, 15, 15));
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(120, 120, 120));
            for (const double y : {4.0, 10.0, 13.0}) p.drawRect(QRectF(4, y, 10, 1.5));
            p.setBrush(QColor(255, 200, 80));
            // The amber bar falls between the first and second grey lines, as the marked one.
            p.drawRect(QRectF(3, 6.5, 12, 2.5));
            break;
    }
}

}  // namespace

// The pixmap is filled transparent first, so pixels no shape covers stay see-through. Antialiasing
// smooths the fractional coordinates. The painter is ended before the icon is made, so the drawing
// is complete when the pixmap goes into it.
QIcon makeIcon(IconId id) {
    QPixmap pixmap(kIconSize, kIconSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter, id);
    painter.end();
    return QIcon(pixmap);
}

}  // namespace pw::app
