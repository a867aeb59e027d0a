#pragma once

#include <span>
#include <string_view>

namespace varnholt {

// The upgrade descriptions shown beside each upgrade row of the preparation screen: one text
// per item and level, keyed "lv0", "lv1", ... Each item is named like the class of its drawn
// row. Static data; every lookup is allocation-free.
class LocalizedString {
public:
    // The texts of one upgrade item, level 0 first.
    struct Item {
        std::string_view name;
        std::span<const std::string_view> levels;

        // The text under a key such as "lv3"; empty when the item has no such key.
        std::string_view find(std::string_view key) const;
        // The text of a level; a level above the table (the potion row can reach one) takes
        // the last level's text, a negative level the first one's.
        std::string_view forLevel(int level) const;
    };

    static const Item RocketUpgradeItem;
    static const Item HelmUpgradeItem;
    static const Item ShoesUpgradeItem;
    static const Item ArmsUpgradeItem;
    static const Item LuckUpgradeItem;
    static const Item SpeedBonusUpgradeItem;
    static const Item OilUpgradeItem;
    static const Item ExtraSpeedBonusUpgradeItem;
    static const Item PotionUpgradeItem;

    // The item of a row's class name (unqualified, or qualified with "::" or ":"); null for
    // a name that is none of the items.
    static const Item* byName(std::string_view rowClassName);
    // The text of an item at a level; empty for an unknown item.
    static std::string_view text(std::string_view item, int level);
};

}  // namespace varnholt
