/*
 * Turns a string and one format into positioned lines, and handles typing at the end of the text.
 * Edits that affect the lines go through changed(), which takes a new version number; layout()
 * compares that number with the one it last worked on and rebuilds the lines only when they
 * differ. Readers of sizes and lines call layout() first, so they may be used right after an edit.
 * With autoSize on, changed() lays out at once, since the box and position depend on the result.
 */
#include "platform/display/TextField.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/display/TextMeasurer.h"
#include "platform/display/Utf8.h"

namespace vh {

namespace {
// Shared by all fields and starting at 1, so a new field never matches its initial laidOutVersion_
// of 0 and its first layout runs.
std::uint64_t nextTextVersion = 1;

std::string cleanText(std::string utf8) {
    bool bad = false;
    std::string s = utf8::sanitize(utf8, bad);
    if (bad) {
        static bool told = false;
        if (!told) std::fprintf(stderr, "text: malformed UTF-8 replaced by U+FFFD\n");
        told = true;
    }
    // Windows line ends "\r\n" become "\n", the one break that layout() splits at.
    s.erase(std::remove(s.begin(), s.end(), '\r'), s.end());
    return s;
}

// Pieces of a paragraph between which a wrapped line may break: a word with the spaces
// after it, or a single wide character.
void splitTokens(std::string_view para, std::vector<std::string_view>& out) {
    // The tokens cover the paragraph without gaps: "ab  cd" gives "ab  " and "cd". Leading spaces
    // form a token of their own.
    std::size_t i = 0, start = 0;
    bool inSpaces = false;
    while (i < para.size()) {
        std::size_t at = i;
        char32_t cp = utf8::next(para, i);
        if (utf8::isWide(cp)) {
            if (at > start) out.push_back(para.substr(start, at - start));
            out.push_back(para.substr(at, i - at));
            start = i;
            inSpaces = false;
        } else if (cp == ' ' || cp == '\t') {
            inSpaces = true;
        } else if (inSpaces) {
            out.push_back(para.substr(start, at - start));
            start = at;
            inSpaces = false;
        }
    }
    if (start < para.size()) out.push_back(para.substr(start));
}

std::string_view trimEnd(std::string_view s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}
}  // namespace

TextField::TextField() : version_(nextTextVersion++) {}

void TextField::changed() {
    // The new version has to come before layout() below, which would otherwise return the old
    // lines.
    version_ = nextTextVersion++;
    touch();
    if (autoSize_ == TextFieldAutoSize::none) return;
    double oldW = boxWidth_;
    layout();
    // Without wordWrap no line break depends on the box width, so it can change here without
    // another layout.
    if (!wordWrap_) boxWidth_ = textWidth_ + 2 * GUTTER;
    boxHeight_ = textHeight_ + 2 * GUTTER;
    // In the parent's units. A box shrinking from 100 to 64 at scale 1 gives 36: the field moves
    // right by 18 when centred and by 36 when right-aligned.
    double dx = (oldW - boxWidth_) * scaleX();
    if (autoSize_ == TextFieldAutoSize::center) setX(x() + dx / 2);
    if (autoSize_ == TextFieldAutoSize::right) setX(x() + dx);
    // The lines were aligned in the old box; the layout itself still holds.
    placeLines();
}

void TextField::setText(std::string utf8) {
    std::string s = cleanText(std::move(utf8));
    // Setting the same text again keeps the cached layout. No CHANGE event is sent from here; that
    // is left to typing.
    if (s == text_) return;
    text_ = std::move(s);
    changed();
}

void TextField::appendText(const std::string& utf8) { setText(text_ + utf8); }

int TextField::length() const { return static_cast<int>(utf8::length(text_)); }

void TextField::setDefaultTextFormat(const TextFormat& f) {
    if (f == format_) return;
    format_ = f;
    changed();
}

void TextField::setTextFormat(const TextFormat& f) { setDefaultTextFormat(f); }

void TextField::setBoxSize(double w, double h) {
    // With autoSize on, changed() replaces the height given here, and the width too unless
    // wordWrap is set.
    if (!std::isfinite(w) || !std::isfinite(h)) return;
    boxWidth_ = std::max(0.0, w);
    boxHeight_ = std::max(0.0, h);
    changed();
}

void TextField::setWordWrap(bool v) {
    wordWrap_ = v;
    changed();
}

// Needs no changed(): the flag only filters typed line breaks, and layout() does not read it.
void TextField::setMultiline(bool v) { multiline_ = v; }

void TextField::setAutoSize(TextFieldAutoSize v) {
    autoSize_ = v;
    changed();
}

void TextField::setConcealed(bool v) {
    concealed_ = v;
    changed();
}

void TextField::layout() const {
    if (laidOutVersion_ == version_ && laidOutGeneration_ == TextMeasurer::generation()) return;
    const TextMeasurer& m = TextMeasurer::current();
    lines_.clear();
    std::string shown;
    if (concealed_) {
        // One star for each code point, not each byte, with line breaks kept so that the lines
        // stay the same in number when not wrapped.
        for (std::size_t i = 0; i < text_.size();) shown += utf8::next(text_, i) == '\n' ? '\n' : '*';
    }
    std::string_view all = concealed_ ? std::string_view(shown) : std::string_view(text_);
    double avail = boxWidth_ - 2 * GUTTER;
    double lineH = m.lineHeight(format_);

    auto emit = [&](std::string_view t) {
        t = trimEnd(t);
        lines_.push_back({std::string(t), m.textWidth(t, format_), 0, 0});
    };
    std::vector<std::string_view> tokens;
    std::size_t pos = 0;
    // Runs at least once, so empty text still yields one empty line, and "a\n" yields two lines.
    while (true) {
        std::size_t nl = all.find('\n', pos);
        std::string_view para = all.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
        if (!wordWrap_) {
            emit(para);
        } else {
            tokens.clear();
            splitTokens(para, tokens);
            std::size_t lineStart = 0, lineEnd = 0;  // byte offsets into para
            double lineW = 0;
            for (std::string_view tok : tokens) {
                // Tokens are views into para, so the pointer difference is the token's byte
                // offset.
                std::size_t off = static_cast<std::size_t>(tok.data() - para.data());
                // The fit test leaves out trailing spaces, while lineW below counts them. With 96
                // available, "word " of 50 + 5 followed by a word of 41 just fits, since 55 + 41
                // is not over 96.
                double w = m.textWidth(trimEnd(tok), format_);
                if (lineEnd > lineStart && lineW + w > avail) {
                    emit(para.substr(lineStart, lineEnd - lineStart));
                    lineStart = lineEnd = off;
                    lineW = 0;
                }
                // A word wider than the whole line is broken between characters.
                if (w > avail && lineEnd == lineStart) {
                    std::size_t i = 0, cut = 0;
                    std::string_view word = trimEnd(tok);
                    while (i < word.size()) {
                        std::size_t before = i;
                        utf8::next(word, i);
                        // Requiring before > cut puts at least one character on each line, even
                        // when avail is zero or negative. The rest of the word stays pending, and
                        // later tokens may join it.
                        if (m.textWidth(word.substr(cut, i - cut), format_) > avail && before > cut) {
                            emit(word.substr(cut, before - cut));
                            cut = before;
                        }
                    }
                    lineStart = off + cut;
                    lineEnd = off + tok.size();
                    lineW = m.textWidth(trimEnd(para.substr(lineStart, lineEnd - lineStart)), format_);
                    continue;
                }
                lineEnd = off + tok.size();
                lineW += m.textWidth(tok, format_);
            }
            emit(para.substr(lineStart, lineEnd - lineStart));
        }
        if (nl == std::string_view::npos) break;
        pos = nl + 1;
    }

    textWidth_ = 0;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        Line& l = lines_[i];
        textWidth_ = std::max(textWidth_, l.width);
        l.y = GUTTER + static_cast<double>(i) * (lineH + format_.leading);
    }
    placeLines();
    double n = static_cast<double>(lines_.size());
    // Leading counts only between lines: three lines of 14 with leading 2 make 46. Empty text has
    // height 0 although it has a line.
    textHeight_ = text_.empty() ? 0 : n * lineH + (n - 1) * format_.leading;
    laidOutVersion_ = version_;
    laidOutGeneration_ = TextMeasurer::generation();
}

void TextField::placeLines() const {
    for (Line& l : lines_) {
        switch (format_.align) {
        case TextFormatAlign::left: l.x = GUTTER; break;
        case TextFormatAlign::center: l.x = (boxWidth_ - l.width) / 2; break;
        case TextFormatAlign::right: l.x = boxWidth_ - GUTTER - l.width; break;
        }
    }
}

double TextField::textWidth() const {
    layout();
    return textWidth_;
}

double TextField::textHeight() const {
    layout();
    return textHeight_;
}

int TextField::numLines() const {
    layout();
    return static_cast<int>(lines_.size());
}

const std::vector<TextField::Line>& TextField::lines() const {
    layout();
    return lines_;
}

std::uint64_t TextField::textVersion() const {
    // Mixes in the measurer's generation and the caret, so either can change the value without an
    // edit. It is meant for comparing, not for ordering.
    return version_ ^ (static_cast<std::uint64_t>(TextMeasurer::generation()) << 48) ^
           (caretShown_ ? std::uint64_t{1} << 63 : 0);
}

void TextField::setCaretShown(bool shown) {
    if (shown == caretShown_) return;
    caretShown_ = shown;
    // The caret moves no text, so the version and the cached lines stay as they are.
    touch();
}

Point TextField::caretPosition() const {
    layout();
    if (!lines_.empty()) return {lines_.back().x + lines_.back().width, lines_.back().y};
    switch (format_.align) {
    case TextFormatAlign::center: return {boxWidth_ / 2, GUTTER};
    case TextFormatAlign::right: return {boxWidth_ - GUTTER, GUTTER};
    case TextFormatAlign::left: break;
    }
    return {GUTTER, GUTTER};
}

double TextField::caretHeight() const { return TextMeasurer::current().lineHeight(format_); }

void TextField::typeText(const std::string& utf8) {
    std::string typed;
    std::string clean = cleanText(utf8);
    for (std::size_t i = 0; i < clean.size();) {
        char32_t cp = utf8::next(clean, i);
        // A tab counts as a control character here and is dropped, though setText keeps it.
        if (cp == '\n' ? !multiline_ : cp < 0x20 || cp == 0x7F) continue;
        utf8::append(typed, cp);
    }
    if (maxChars_ > 0) {
        // With maxChars 10 and 8 characters present, typing "abc" adds "ab". Text set by code may
        // already exceed the limit, which makes room negative.
        int room = maxChars_ - length();
        if (room <= 0) return;
        typed = std::string(utf8::prefix(typed, static_cast<std::size_t>(room)));
    }
    if (typed.empty()) return;
    text_ += typed;
    // Comes before the event, so listeners read the new text and sizes.
    changed();
    Event e(DisplayEvents::CHANGE, true);
    dispatchEvent(e);
}

void TextField::typeBackspace() {
    if (text_.empty()) return;
    // Cuts at the start of the last code point, so a multi-byte character goes as a whole.
    text_.resize(utf8::lastStart(text_));
    changed();
    Event e(DisplayEvents::CHANGE, true);
    dispatchEvent(e);
}

void TextField::setWidth(double v) {
    if (!std::isfinite(v) || scaleX() == 0) return;
    // v is in the parent's units: 200 at scale 2 gives a box of 100. A scale of 0 could not be
    // divided by and leaves the box alone.
    setBoxSize(v / std::abs(scaleX()), boxHeight_);
}

void TextField::setHeight(double v) {
    if (!std::isfinite(v) || scaleY() == 0) return;
    setBoxSize(boxWidth_, v / std::abs(scaleY()));
}

void TextField::addContentBounds(const Matrix& m, bool withStrokes, Rectangle& out, bool& any) const {
    // The box counts, not the text, so an empty field still has bounds.
    includeBounds({0, 0, boxWidth_, boxHeight_}, m, out, any);
}

bool TextField::hitTestContent(double x, double y) const {
    // The right and bottom edges are outside: in a box 100 wide, x = 100 misses.
    return x >= 0 && y >= 0 && x < boxWidth_ && y < boxHeight_;
}

bool TextField::readProperty(std::string_view name, double& value) const {
    // These go through layout(), so a read by name is as current as a direct call.
    if (name == "textWidth") value = textWidth();
    else if (name == "textHeight") value = textHeight();
    else if (name == "numLines") value = numLines();
    else return DisplayObject::readProperty(name, value);
    return true;
}

bool TextField::writeProperty(std::string_view name, double value) {
    return DisplayObject::writeProperty(name, value);
}

}  // namespace vh
