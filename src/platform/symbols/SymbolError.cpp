/*
 * Joins the parts of a fault into one line, leaving out an empty symbol or path.
 */
#include "platform/symbols/SymbolError.h"

namespace vh {

std::string SymbolError::text() const {
    std::string s = file.empty() ? std::string("(no file)") : file;
    if (!symbol.empty()) s += ": \"" + symbol + "\"";
    if (!path.empty()) s += ": " + path;
    s += ": " + message;
    return s;
}

}  // namespace vh
