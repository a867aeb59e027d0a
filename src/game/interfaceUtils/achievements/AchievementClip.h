#pragma once

#include <string>

#include "game/interfaceUtils/achievements/AchievementVO.h"
#include "game/interfaceUtils/buttons/BasicButton.h"

namespace vh {
class TextField;
}

namespace varnholt {

// An entry that shows one goal: "title", "description" and, for a goal with a total,
// "advancement", "total" and "percent" texts, and a "picture" clip on the frame labelled
// with the goal's icon name (its key when it has none). The parts are the entry's own
// children or, when none of title, picture and description is, those of its first child
// container; a part the drawing lacks stays empty.
//
// init registers the entry with the achievements under its name, for the achievement named
// by `infosTag` (the `fctU` setting when it is not "none", else the entry's name).
class AchievementClip : public BasicButton {
public:
    // The goal shown; null until the first update.
    vh::Ref<AchievementVO> infos;
    std::string infosTag;

    void init() override;
    // Shows `item`, or the goal already shown again when it is null.
    virtual void update(const vh::Ref<AchievementVO>& item = nullptr);

    // The percent text for a progress: whole percent, rounded down, within 0 to 100.
    static std::string percentText(int advancement, int total);

protected:
    // Fills the texts and the picture shared by every entry; the texts of the progress too.
    void fill(const AchievementVO& item);
    // The container holding the named parts: the entry or its first child container.
    vh::DisplayObjectContainer& partsHolder();
    void setPartText(const char* part, const std::string& text);
};

}  // namespace varnholt
