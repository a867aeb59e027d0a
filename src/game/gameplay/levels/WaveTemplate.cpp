/*
 * Expands an entry into its alternative bulks in three passes: every template slot becomes a row,
 * the changes overwrite or append rows, and the wanted bulks are copied out. Both of the first two
 * passes make their rows through row(), so kinds left out fall back to the entry's in the same
 * way.
 */
#include "game/gameplay/levels/WaveTemplate.h"

#include <algorithm>
#include <cstdio>

namespace varnholt {

SVO WaveTemplate::row(const Row& row, const Entry& entry) {
    const bool ground = row.shape == 'G';
    const auto& kindList = row.kinds ? *row.kinds : (ground ? entry.ground : entry.flyer);
    SVO::Kinds kinds = SpawnRows::kinds(kindList);
    switch (row.shape) {
        case 'F': return SpawnRows::flyer(row.delay, std::move(kinds), "");
        case 'R': return SpawnRows::flyer(row.delay, std::move(kinds), SVO::RIGHT);
        case 'L': return SpawnRows::flyer(row.delay, std::move(kinds), SVO::LEFT);
        case 'G': break;
        default: std::fprintf(stderr, "wave template: row shape '%c' is none of G, F, R, L; read as G\n", row.shape);
    }
    return SpawnRows::ground(row.delay, std::move(kinds), row.angle.empty() ? SVO::ANGLE_LIGHT : row.angle);
}

std::vector<Bulk> WaveTemplate::build(const Entry& entry, const std::vector<int>& keep) {
    std::array<Bulk, BULKS> bulks;
    for (int b = 0; b < BULKS; ++b)
        for (int s = 0; s < SLOTS; ++s) {
            const char shape = SHAPES[static_cast<std::size_t>(b)][static_cast<std::size_t>(s)];
            const auto& delay = entry.slotDelays[static_cast<std::size_t>(s)];
            bulks[static_cast<std::size_t>(b)].push_back(row(Row{shape, delay, std::nullopt, ""}, entry));
        }
    for (const Change& change : entry.changes)
        for (int b : change.bulks) {
            // Tested for each bulk listed, so one bad bulk number leaves the change's other bulks
            // in force.
            if (b < 0 || b >= BULKS || change.slot < 0 || change.slot > SLOTS) {
                std::fprintf(stderr, "wave template: a change names bulk %d, slot %d, outside the template\n", b,
                             change.slot);
                continue;
            }
            Bulk& bulk = bulks[static_cast<std::size_t>(b)];
            // Slots count from 1, so slot 3 rewrites index 2; two changes with slot 0 leave a bulk
            // of five rows.
            if (change.slot == 0)
                bulk.push_back(row(change.row, entry));
            else
                bulk[static_cast<std::size_t>(change.slot - 1)] = row(change.row, entry);
        }
    std::vector<Bulk> kept;
    // Selection comes last because changes use template numbers. Copies allow repeats: {2, 2, 5}
    // makes bulk 2 two of three alternatives. Numbers outside the template are passed over without
    // a message.
    for (int b : keep)
        if (b >= 0 && b < BULKS) kept.push_back(bulks[static_cast<std::size_t>(b)]);
    return kept;
}

}  // namespace varnholt
