#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/symbols/DrawingDef.h"
#include "platform/symbols/SymbolDef.h"
#include "platform/symbols/SymbolError.h"

namespace vh {

// The drawings and symbols of one file that passed the checks of the file on its own.
struct SymbolFile {
    std::vector<DrawingDef> drawings;
    std::vector<SymbolDef> symbols;
};

// Reads one symbol file (the format is described in assets/symbols/README.md) and checks
// everything that can be checked within the file: known fields, types, frame ranges,
// labels that scripts go to. A drawing or symbol with a fault is left out and each fault
// appended to `errors`; a file that is not JSON gives one error and nothing else.
// References to other drawings and symbols, base classes and cycles are checked by
// SymbolLibrary once every file is read. Prints nothing.
class SymbolFileParser {
public:
    static SymbolFile parse(std::string_view text, const std::string& file,
                            std::vector<SymbolError>& errors);
};

}  // namespace vh
