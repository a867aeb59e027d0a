/*
 * Turns the primitives of a drawing into display objects in one pass over the list. Neighbouring
 * vector primitives are drawn into one shared Shape, while a text or image becomes a piece of its
 * own and ends that run, so the pieces stack in the order the primitives were listed. The number
 * lists are read by position and for vector shapes without a check of their length, so they must
 * already hold what their kind needs, as SymbolFileParser ensures. Nothing is kept between calls.
 */
#include "platform/symbols/DrawingBuilder.h"

#include <vector>

#include "platform/display/Bitmap.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"

namespace vh {

namespace {

bool isVector(const DrawPrimitive& p) {
    return p.kind != DrawPrimitive::Kind::text && p.kind != DrawPrimitive::Kind::image;
}

Ref<DisplayObject> makeImage(const DrawPrimitive& p, const DrawingBuilder::ImageSource& images) {
    Ref<PixelBuffer> data = images(p.image);
    auto bitmap = make<Bitmap>(data);
    bitmap->setX(p.numbers.size() > 0 ? p.numbers[0] : 0);
    bitmap->setY(p.numbers.size() > 1 ? p.numbers[1] : 0);
    // Four numbers mean the drawing asks for a size, reached by scaling: a picture 64 pixels wide
    // with a wanted width of 32 gets scaleX 0.5. The tests on the pixel size keep the division
    // from meeting zero.
    if (p.numbers.size() == 4 && data && data->width() > 0 && data->height() > 0) {
        bitmap->setScaleX(p.numbers[2] / data->width());
        bitmap->setScaleY(p.numbers[3] / data->height());
    }
    return bitmap;
}

}  // namespace

void DrawingBuilder::draw(Graphics& g, const DrawPrimitive& p) {
    if (!isVector(p)) return;
    // Set for each primitive, with or without a line, because the primitives of a run share one
    // Graphics and the previous line style would carry over.
    if (p.hasLine)
        g.lineStyle(p.lineWidth, p.line, p.lineAlpha);
    else
        g.lineStyle();
    if (p.hasFill) g.beginFill(p.fill, p.fillAlpha);
    const std::vector<double>& n = p.numbers;
    switch (p.kind) {
        case DrawPrimitive::Kind::rect: g.drawRect(n[0], n[1], n[2], n[3]); break;
        // The list holds a corner radius, but the last two arguments are the full width and height
        // of the corner ellipse: radius 5 is passed as 10 and 10.
        case DrawPrimitive::Kind::roundRect: g.drawRoundRect(n[0], n[1], n[2], n[3], 2 * n[4], 2 * n[4]); break;
        case DrawPrimitive::Kind::circle: g.drawCircle(n[0], n[1], n[2]); break;
        case DrawPrimitive::Kind::ellipse: g.drawEllipse(n[0], n[1], n[2], n[3]); break;
        case DrawPrimitive::Kind::polygon: {
            std::vector<Point> points;
            points.reserve(n.size() / 2);
            for (std::size_t i = 0; i + 1 < n.size(); i += 2) points.push_back({n[i], n[i + 1]});
            g.drawPath(points, true);
            break;
        }
        case DrawPrimitive::Kind::path: {
            // Where the current outline began. A close step is drawn as a plain line back to this
            // point, so each moveTo must update it.
            double startX = 0, startY = 0;
            for (const PathCommand& c : p.path) {
                switch (c.op) {
                    case PathCommand::Op::moveTo:
                        startX = c.v[0];
                        startY = c.v[1];
                        g.moveTo(c.v[0], c.v[1]);
                        break;
                    case PathCommand::Op::lineTo: g.lineTo(c.v[0], c.v[1]); break;
                    case PathCommand::Op::curveTo: g.curveTo(c.v[0], c.v[1], c.v[2], c.v[3]); break;
                    case PathCommand::Op::cubicTo: g.cubicCurveTo(c.v[0], c.v[1], c.v[2], c.v[3], c.v[4], c.v[5]); break;
                    case PathCommand::Op::close: g.lineTo(startX, startY); break;
                }
            }
            break;
        }
        case DrawPrimitive::Kind::text:
        case DrawPrimitive::Kind::image: break;
    }
    if (p.hasFill) g.endFill();
}

Ref<TextField> DrawingBuilder::makeText(const TextSpec& spec) {
    auto field = make<TextField>();
    TextFormat format;
    format.size = spec.size;
    format.color = spec.color;
    format.bold = spec.bold;
    format.align = spec.align == TextAlign::center  ? TextFormatAlign::center
                   : spec.align == TextAlign::right ? TextFormatAlign::right
                                                    : TextFormatAlign::left;
    field->setDefaultTextFormat(format);
    // A text with line breaks of its own needs several lines even when it does not wrap.
    field->setMultiline(spec.wrap || spec.text.find('\n') != std::string::npos);
    field->setWordWrap(spec.wrap && spec.width > 0);
    if (spec.input) {
        field->setType(TextFieldType::input);
        field->setMaxChars(spec.maxChars);
    } else {
        field->setSelectable(false);
    }
    if (spec.width > 0) {
        // Without a given height, 100 is only provisional: the height of the text is known once it
        // has been wrapped at this width, and the box is then set to it plus a gutter above and
        // below.
        field->setBoxSize(spec.width, spec.height > 0 ? spec.height : 100);
        field->setText(spec.text);
        if (spec.height <= 0) field->setBoxSize(spec.width, field->textHeight() + 2 * TextField::GUTTER);
    } else {
        field->setAutoSize(TextFieldAutoSize::left);
        field->setText(spec.text);
        if (spec.height > 0) {
            // Autosize has measured the width by now; it is switched off so that the box can keep
            // that width with the given height.
            field->setAutoSize(TextFieldAutoSize::none);
            field->setBoxSize(field->boxWidth(), spec.height);
        }
    }
    field->setX(spec.x);
    field->setY(spec.y);
    return field;
}

Ref<DisplayObject> DrawingBuilder::build(const DrawingDef& drawing, const ImageSource& images) {
    std::vector<Ref<DisplayObject>> pieces;
    // The Shape of the current run of vector primitives, null between runs.
    Ref<Shape> shape;
    for (const DrawPrimitive& p : drawing.primitives) {
        if (isVector(p)) {
            if (!shape) {
                shape = make<Shape>();
                pieces.push_back(shape);
            }
            draw(shape->graphics(), p);
            continue;
        }
        // Ends the run, since a later vector primitive must lie above this piece: rect, circle,
        // text, rect gives Shape, TextField, Shape.
        shape.reset();
        if (p.kind == DrawPrimitive::Kind::text)
            pieces.push_back(makeText(p.text));
        else
            pieces.push_back(makeImage(p, images));
    }
    // A lone piece stands for the drawing itself, unless it is a text or image drawn away from
    // the drawing's origin: the drawing's placement sets x and y of what is returned, which
    // would wipe out that offset, so such a piece keeps it inside a holder.
    if (pieces.size() == 1 && pieces.front()->x() == 0 && pieces.front()->y() == 0) return pieces.front();
    // A drawing without primitives also comes here and gives an empty Sprite, not null.
    auto holder = make<Sprite>();
    for (Ref<DisplayObject>& piece : pieces) holder->addChild(std::move(piece));
    return holder;
}

}  // namespace vh
