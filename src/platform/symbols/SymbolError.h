#pragma once

#include <string>

namespace vh {

// A fault found while loading a symbol file: the file, the symbol or drawing it refuses
// (empty when the fault is in the file itself), the JSON path of the faulty field
// ("/symbols/enemy.basicLv1/children/2/frames") and what is wrong.
struct SymbolError {
    std::string file;
    std::string symbol;
    std::string path;
    std::string message;

    // One line: file: symbol "name": /path: message
    std::string text() const;
};

}  // namespace vh
