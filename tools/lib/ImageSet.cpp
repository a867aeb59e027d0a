/*
 * Turns catalogue entries into pixels, then into PNG data, then into one archive. The picture's
 * group chooses the painter, and the painter picks its drawing by name. A name no painter knows
 * comes back as an empty surface, becomes an error text and stops the run at that picture.
 */
#include "ImageSet.h"

#include "BackWallPainter.h"
#include "DecorationPainter.h"
#include "SideWallPainter.h"

namespace vhtools {

Surface ImageSet::render(const ImageSpec& spec) {
    // Back walls are opaque and are written as RGB; everything else keeps its alpha.
    Surface surface(cairo_image_surface_create(spec.opaque ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32, spec.width,
                                               spec.height));
    bool known = false;
    {
        // The inner block ends the pen's life before the surface is flushed and handed out.
        Pen pen(surface.get());
        switch (spec.group) {
            case ImageGroup::BackWall: known = BackWallPainter::paint(spec.name, pen); break;
            case ImageGroup::SideWall: known = SideWallPainter::paint(spec.name, pen, spec.width, spec.height); break;
            case ImageGroup::Decoration:
            case ImageGroup::Flame: known = DecorationPainter::paint(spec.name, pen, spec.width, spec.height); break;
        }
    }
    if (!known) return Surface();
    cairo_surface_flush(surface.get());
    return surface;
}

bool ImageSet::renderAll(std::vector<ZipEntry>* entries, std::string* error) {
    // Old contents are dropped first; after a failure the list holds only the entries finished
    // before it.
    entries->clear();
    for (const auto& spec : ImageCatalog::all()) {
        Surface s = render(spec);
        if (!s) {
            if (error) *error = "no painter draws \"" + spec.name + "\"";
            return false;
        }
        Bytes png = PngCodec::encode(s.get());
        if (png.empty()) {
            if (error) *error = "cannot encode \"" + spec.name + "\"";
            return false;
        }
        entries->push_back({spec.entryName(), std::move(png)});
    }
    return true;
}

bool ImageSet::writeArchive(const std::string& path, std::string* error) {
    std::vector<ZipEntry> entries;
    // The `&&` keeps the archive from being written unless every picture was rendered and encoded.
    return renderAll(&entries, error) && ZipArchive::write(path, entries, error);
}

}  // namespace vhtools
