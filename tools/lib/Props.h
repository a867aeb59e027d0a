#pragma once

#include "Pen.h"

namespace vhtools {

// The palette of the tower, one material per entry.
struct Palette {
    static Tone dungeonStone() { return Tone::of(Colour::hex(0x8a7f74)); }
    static Colour dungeonMortar() { return Colour::hex(0x3a302a); }
    static Tone wood() { return Tone::of(Colour::hex(0x8b5a2b)); }
    static Tone iron() { return Tone::of(Colour::hex(0x5d646d)); }
    static Tone copper() { return Tone::of(Colour::hex(0xb0673a)); }
    static Colour torchlight() { return Colour::hex(0xff9a2e); }
    static Tone crystalStone() { return Tone::of(Colour::hex(0x45315f)); }
    static Colour crystalMortar() { return Colour::hex(0x1d1230); }
    static Tone cyan() { return Tone::of(Colour::hex(0x4fe0f0)); }
    static Tone pink() { return Tone::of(Colour::hex(0xff70c8)); }
    static Colour sky() { return Colour::hex(0xa9dbf4); }
    static Tone ruinStone() { return Tone::of(Colour::hex(0xa7a39a)); }
    static Colour night() { return Colour::hex(0x0d1336); }
    static Colour deepNight() { return Colour::hex(0x05071a); }
};

// Objects that appear both inside the wall pictures and as the loose decorations of
// the archive: beams, pipes, chains, torches, crystals, clouds, stars.
class Props {
public:
    // A horizontal (w > h) or vertical timber with grain, knots and iron bolts at its ends.
    static void woodBeam(Pen& pen, double x, double y, double w, double h, const Tone& wood);
    // A vertical pipe from y0 to y1 centred on cx; flanges every `jointEvery` units from
    // `jointPhase` on, so that full-height pipes repeat with the wall rows.
    static void pipe(Pen& pen, double cx, double y0, double y1, double width, const Tone& metal, double jointEvery,
                     double jointPhase);
    // A vertical chain of alternating face-on and edge-on links.
    static void chain(Pen& pen, double cx, double y0, double y1, double linkHeight, const Tone& metal);
    // A wall torch: bracket at (cx, y), flame above; `s` scales it (1 = 64 by 128 units).
    static void torch(Pen& pen, double cx, double y, double s, bool withGlow);
    // A faceted crystal standing on (cx, baseY), leaning by `angleDeg`.
    static void crystal(Pen& pen, double cx, double baseY, double w, double h, double angleDeg, const Tone& tone);
    // A flat-bottomed cloud filling the box.
    static void cloud(Pen& pen, double x, double y, double w, double h, double shade = 1.0);
    // An n-pointed star; inner = inner radius as a fraction of the outer.
    static void star(Pen& pen, double cx, double cy, double r, int points, double inner, const Tone& tone,
                     double rotationDeg = -90, double line = 2);
    // A round-arched opening from its left, bottom corner.
    static Pen::PathFn arch(double x, double bottom, double w, double h);
};

}  // namespace vhtools
