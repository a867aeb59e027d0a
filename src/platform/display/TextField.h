#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/display/DisplayObject.h"
#include "platform/display/TextFieldType.h"
#include "platform/display/TextFormat.h"
#include "platform/geom/Point.h"

namespace vh {

// A text box: one format for the whole text, lines broken at every "\n" of the text and, with
// wordWrap, where the text reaches the box's width (between words for Latin text, between
// any two CJK characters). The text is laid out inside a 2-pixel gutter on each side, like
// the runtime the game came from: textWidth is the widest line, and autoSize makes the box
// textWidth + 4 wide.
//
// width()/height() of DisplayObject are the box as the parent sees it; setWidth/setHeight
// resize the box (they do not scale, unlike other display objects). Layout is computed
// lazily and cached until the text, format, box size or text measurer changes.
class TextField : public DisplayObject {
public:
    static constexpr double GUTTER = 2;

    struct Line {
        std::string text;  // UTF-8, without the line break
        double width = 0;  // advance width of the text
        double x = 0;      // left of the text in the field's coordinates (alignment applied)
        double y = 0;      // top of the line in the field's coordinates
    };

    TextField();

    const std::string& text() const { return text_; }
    // Invalid UTF-8 is replaced by U+FFFD (reported once on stderr). Not limited by maxChars.
    void setText(std::string utf8);
    void appendText(const std::string& utf8);
    // Number of characters (Unicode code points).
    int length() const;

    const TextFormat& defaultTextFormat() const { return format_; }
    // The format of text set from now on; here, as all text shares one format, the whole
    // field's format.
    void setDefaultTextFormat(const TextFormat& f);
    const TextFormat& getTextFormat() const { return format_; }
    void setTextFormat(const TextFormat& f);

    double boxWidth() const { return boxWidth_; }
    double boxHeight() const { return boxHeight_; }
    void setBoxSize(double w, double h);

    bool wordWrap() const { return wordWrap_; }
    void setWordWrap(bool v);
    bool multiline() const { return multiline_; }
    void setMultiline(bool v);
    TextFieldAutoSize autoSize() const { return autoSize_; }
    void setAutoSize(TextFieldAutoSize v);
    bool selectable() const { return selectable_; }
    void setSelectable(bool v) { selectable_ = v; }
    TextFieldType type() const { return type_; }
    void setType(TextFieldType t) { type_ = t; }
    // Most characters the user may type; 0 for no limit.
    int maxChars() const { return maxChars_; }
    void setMaxChars(int n) { maxChars_ = n < 0 ? 0 : n; }
    bool concealed() const { return concealed_; }
    void setConcealed(bool v);

    double textWidth() const;
    double textHeight() const;
    int numLines() const;
    const std::vector<Line>& lines() const;
    // Changes with everything that changes what the renderer shows of the text.
    std::uint64_t textVersion() const;

    // Typing, called by the stage for the focused input field: inserts at the end as much of
    // utf8 as maxChars allows (whole characters); sends DisplayEvents::CHANGE when the text
    // changed. Line breaks are dropped unless multiline, other control characters always.
    void typeText(const std::string& utf8);
    // Removes the last character; sends CHANGE when there was one.
    void typeBackspace();

    // The text cursor, a bar of the text's colour after the last character, shown while the
    // field has the stage's focus (the stage blinks it).
    bool caretShown() const { return caretShown_; }
    void setCaretShown(bool shown);
    // Where the caret stands in the field's coordinates: the top of the bar and its height.
    Point caretPosition() const;
    double caretHeight() const;

    // DisplayObject
    void setWidth(double v) override;
    void setHeight(double v) override;
    void addContentBounds(const Matrix& m, bool withStrokes, Rectangle& out, bool& any) const override;
    bool hitTestContent(double x, double y) const override;
    bool readProperty(std::string_view name, double& value) const override;
    bool writeProperty(std::string_view name, double value) override;

private:
    void changed();
    void layout() const;
    // Aligns the laid-out lines in the current box width.
    void placeLines() const;

    std::string text_;
    TextFormat format_;
    double boxWidth_ = 100, boxHeight_ = 100;
    bool wordWrap_ = false, multiline_ = false, selectable_ = true, concealed_ = false, caretShown_ = false;
    TextFieldAutoSize autoSize_ = TextFieldAutoSize::none;
    TextFieldType type_ = TextFieldType::dynamic;
    int maxChars_ = 0;
    std::uint64_t version_;

    mutable std::vector<Line> lines_;
    mutable double textWidth_ = 0, textHeight_ = 0;
    mutable std::uint64_t laidOutVersion_ = 0;
    mutable unsigned laidOutGeneration_ = 0;
};

}  // namespace vh
