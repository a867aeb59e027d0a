/*
 * Turns the run's distance, the stored record and the next floor mark into bar scales and label
 * positions. onSymbolBuilt finds the parts, and update does nothing unless both bars and all three
 * labels were found. Labels are placed from the top down, because the upper ones can push the
 * lower ones.
 */
#include "game/gameplay/ui/DistanceBarParent.h"

#include <cstdint>
#include <string>

#include "game/Global.h"

namespace varnholt {

namespace {
double lowerEdge(const vh::TextField& tf) { return tf.y() + tf.height(); }
}  // namespace

void DistanceBarParent::onSymbolBuilt() {
    if (numChildren() > 2) {
        maxRecordBar = getChildAt(1);
        curDistanceBar = getChildAt(2);
    }
    markMC = getChildByName("markMC");
    maxRecordTF = getChild<vh::TextField>("maxRecordTF");
    curDistanceTF = getChild<vh::TextField>("curDistanceTF");
    nxtDoorDistanceTF = getChild<vh::TextField>("nxtDoorDistanceTF");
}

void DistanceBarParent::update(double curValue, double nextValue) {
    if (!maxRecordBar || !curDistanceBar || !maxRecordTF || !curDistanceTF || !nxtDoorDistanceTF) return;
    const auto cur = static_cast<std::int32_t>(curValue);
    const auto next = static_cast<std::int32_t>(nextValue);
    const bool markPending = next > 0;
    GameStats* stats = Global::gameStats.get();
    std::int32_t record = stats ? stats->maxRecord : 0;

    if (cur >= record) {
        record = cur;
        if (stats) stats->maxRecord = record;
        maxRecordTF->setText(std::to_string(record) + "m");
        // At the record both bars would stand equally high, so this one is hidden.
        maxRecordBar->setVisible(false);
        maxRecordTF->setVisible(false);
    } else {
        // With no mark pending the bars have no scale to follow: the record bar goes.
        maxRecordBar->setVisible(markPending);
        maxRecordTF->setVisible(markPending);
        maxRecordTF->setText(std::to_string(record) + "m");
        if (markPending) {
            // Record 150 with the mark at 300 gives scale 0.5; a bar 222 high unscaled is then 111
            // high, which puts its label at 222 - 111 - 25 = 86. The scale must therefore be set
            // before the height is read.
            maxRecordBar->setScaleY(static_cast<double>(record) / next);
            const double q = HEIGHT - maxRecordBar->height() - LABEL_GAP;
            const double edge = lowerEdge(*nxtDoorDistanceTF);
            maxRecordTF->setY(q <= edge ? edge : q);
        }
    }

    curDistanceTF->setText(std::to_string(cur) + "m");
    nxtDoorDistanceTF->setText(std::to_string(next) + "m");
    nxtDoorDistanceTF->setVisible(markPending);
    curDistanceBar->setScaleY(markPending ? static_cast<double>(cur) / next : 1);

    const int p = static_cast<int>(HEIGHT - curDistanceBar->height() - LABEL_GAP);
    // The record label is tested first, since it stands below the mark's label when both show.
    if (maxRecordTF->visible() && p <= lowerEdge(*maxRecordTF)) curDistanceTF->setY(lowerEdge(*maxRecordTF));
    else if (nxtDoorDistanceTF->visible() && p <= lowerEdge(*nxtDoorDistanceTF)) curDistanceTF->setY(lowerEdge(*nxtDoorDistanceTF));
    else curDistanceTF->setY(p);
    // The marker follows the distance itself, even where the label was pushed down.
    if (markMC) markMC->setY(p + 5);
}

}  // namespace varnholt
