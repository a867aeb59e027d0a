#pragma once

#include "ZipArchive.h"

#include <string>
#include <vector>

namespace vhtools {

// One picture showing every image of an archive scaled into a cell with its key and
// size under it, over a checkerboard that shows transparency; at the left, the
// back-wall pictures stacked as the tower shows them going up, with the side walls of
// their section laid over them, so seams and the look of the climb can be judged at once.
class ContactSheet {
public:
    // Writes the sheet as a PNG; false and `error` if an entry does not decode or the file
    // cannot be written.
    static bool write(const std::vector<ZipEntry>& entries, const std::string& pngPath, std::string* error);
};

}  // namespace vhtools
