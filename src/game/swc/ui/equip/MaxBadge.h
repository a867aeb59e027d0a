#pragma once

#include "platform/core/Ref.h"
#include "platform/display/DisplayObjectContainer.h"

namespace varnholt {

// The "MAX" marker of an upgrade or potion row at its top level: it takes the place of the
// row's price tag (its position and its depth, under the price text, which then reads "MAX").
class MaxBadge {
public:
    // Makes the marker into `badge` when it is not made yet and puts it where `tag` stands in
    // `row`, taking the tag away. A tag that is missing or stands elsewhere leaves the row
    // without a marker: there is no place to put it.
    static void replaceTag(vh::DisplayObjectContainer& row, vh::DisplayObject* tag, vh::Ref<vh::DisplayObject>& badge);
};

}  // namespace varnholt
