/*
 * Decodes archive entries into surfaces keyed by picture name and composes them into one PNG. Two
 * tower columns at one tenth scale stand at the left, followed by a grid eight cells wide. All
 * entries are decoded before any drawing starts, because the number of distinct keys sets the
 * height of the sheet. The drawing helpers work in sheet pixels and undo their own clip and
 * transform, so the order of calls decides only what covers what.
 */
#include "ContactSheet.h"

#include "ImageCatalog.h"
#include "PngCodec.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace vhtools {

namespace {

constexpr double kTowerScale = 0.1;
constexpr double kTowerColumnW = 860 * kTowerScale;
constexpr double kMargin = 20;
constexpr int kGridColumns = 8;
constexpr double kCellW = 200, kCellH = 232, kThumb = 180;

// The board is clipped to the picture's rectangle, so squares cut by the right or bottom edge do
// not spill over: a width of 129 takes 13 columns, the last one 9 units wide.
void checkerboard(cairo_t* cr, double x, double y, double w, double h) {
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    for (int j = 0; j * 10 < h; ++j)
        for (int i = 0; i * 10 < w; ++i) {
            const double v = ((i + j) % 2) ? 0.42 : 0.5;
            cairo_set_source_rgb(cr, v, v, v);
            cairo_rectangle(cr, x + i * 10, y + j * 10, 10, 10);
            cairo_fill(cr);
        }
    cairo_restore(cr);
}

// `x` is the centre of the text and `y` its baseline. Subtracting the bearing as well as half the
// width centres the ink itself, not the starting point of the text.
void label(cairo_t* cr, double x, double y, const std::string& text, double size, double grey) {
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text.c_str(), &ext);
    cairo_set_source_rgb(cr, grey, grey, grey);
    cairo_move_to(cr, x - ext.width / 2 - ext.x_bearing, y);
    cairo_show_text(cr, text.c_str());
}

void drawScaled(cairo_t* cr, cairo_surface_t* img, double x, double y, double sx, double sy) {
    cairo_save(cr);
    // Translating before scaling keeps `x` and `y` in sheet pixels; the other way round they would
    // be scaled too.
    cairo_translate(cr, x, y);
    cairo_scale(cr, sx, sy);
    cairo_set_source_surface(cr, img, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_restore(cr);
}

}  // namespace

bool ContactSheet::write(const std::vector<ZipEntry>& entries, const std::string& pngPath, std::string* error) {
    std::map<std::string, Surface> images;
    std::vector<std::string> order;
    for (const auto& e : entries) {
        std::string why;
        cairo_surface_t* s = PngCodec::decode(e.data, &why);
        if (!s) {
            if (error) *error = e.name + ": " + why;
            return false;
        }
        const std::string key = ImageCatalog::keyOf(e.name);
        // A repeated key keeps its first place in the grid, while the later picture replaces the
        // earlier one.
        if (!images.count(key)) order.push_back(key);
        images[key] = Surface(s);
    }

    const auto& tower = ImageCatalog::towerOrder();
    const double towerH = tower.size() * 1200 * kTowerScale;
    const double gridX = kMargin * 3 + kTowerColumnW * 2 + kMargin;
    // Rounds up so that a partly filled last row gets its height: 45 pictures make (45 + 7) / 8 =
    // 6 rows.
    const int rows = static_cast<int>((order.size() + kGridColumns - 1) / kGridColumns);
    const double width = gridX + kGridColumns * kCellW + kMargin;
    const double height = std::max(towerH + 70, rows * kCellH + 50) + kMargin;

    Surface sheet(static_cast<int>(width), static_cast<int>(height));
    cairo_t* cr = cairo_create(sheet.get());
    cairo_set_source_rgb(cr, 0.16, 0.16, 0.18);
    cairo_paint(cr);

    // The tower, bottom picture at the bottom: bare back wall, then with the side walls.
    const double top = 50;
    label(cr, kMargin + kTowerColumnW / 2, 30, "tower", 13, 0.9);
    label(cr, kMargin * 2 + kTowerColumnW * 1.5, 30, "+ side walls", 13, 0.9);
    auto sideFor = [](const std::string& picture) -> std::vector<std::string> {
        if (picture == "startbg" || picture == "lv1_bottom" || picture == "lv1_repeat")
            return {"lv1_left0", "lv1_right0", "lv1_left3", "lv1_right2"};
        if (picture == "lv2_bottom" || picture == "lv2_repeat") return {"lv2_left", "lv2_right"};
        return {};
    };
    for (std::size_t i = 0; i < tower.size(); ++i) {
        // Position 0 is the lowest picture: with eleven of them `towerH` is 1320, so the first is
        // drawn at 50 + 1320 - 120 = 1250 and the last at 50.
        const double y = top + towerH - (i + 1) * 1200 * kTowerScale;
        auto it = images.find(tower[i]);
        if (it == images.end()) continue;
        for (int col = 0; col < 2; ++col) {
            const double x = kMargin + col * (kTowerColumnW + kMargin);
            drawScaled(cr, it->second.get(), x, y, kTowerScale, kTowerScale);
            if (col == 0) continue;
            // Side walls sit 20 units further right than the back-wall pictures, drawn at
            // the middle of the widths the game stretches them to.
            cairo_save(cr);
            // The clip cuts what the 20-unit shift pushes out: a right wall ends at 880 units, 2
            // pixels past the 86-pixel column.
            cairo_rectangle(cr, x, y, kTowerColumnW, 1200 * kTowerScale);
            cairo_clip(cr);
            for (const auto& side : sideFor(tower[i])) {
                auto s = images.find(side);
                if (s == images.end()) continue;
                const double w = s->second.width();
                const bool right = side.find("right") != std::string::npos;
                const double sx = right ? x + (20 + 860 - w) * kTowerScale : x + 20 * kTowerScale;
                drawScaled(cr, s->second.get(), sx, y, kTowerScale, kTowerScale);
            }
            cairo_restore(cr);
        }
    }

    for (std::size_t i = 0; i < order.size(); ++i) {
        const Surface& img = images[order[i]];
        const double cx = gridX + (i % kGridColumns) * kCellW, cy = kMargin + (i / kGridColumns) * kCellH;
        const double w = img.width(), h = img.height();
        // The 4 caps enlargement, so a 16 by 16 star becomes 64 pixels wide instead of filling the
        // 180, while a back wall is limited by its height to 0.15.
        const double s = std::min({kThumb / w, kThumb / h, 4.0});
        const double tx = cx + (kCellW - w * s) / 2, ty = cy + (kThumb - h * s) / 2;
        checkerboard(cr, tx, ty, w * s, h * s);
        drawScaled(cr, img.get(), tx, ty, s, s);
        label(cr, cx + kCellW / 2, cy + kThumb + 18, order[i], 13, 0.95);
        label(cr, cx + kCellW / 2, cy + kThumb + 34, std::to_string(img.width()) + " x " + std::to_string(img.height()), 11, 0.65);
    }
    cairo_destroy(cr);

    cairo_surface_flush(sheet.get());
    if (cairo_surface_write_to_png(sheet.get(), pngPath.c_str()) != CAIRO_STATUS_SUCCESS) {
        if (error) *error = pngPath + ": cannot write";
        return false;
    }
    return true;
}

}  // namespace vhtools
