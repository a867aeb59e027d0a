#pragma once

#include <string_view>

#include "platform/core/Event.h"

namespace varnholt {

// The one payload-free event object of each name. Events without data are never created
// per dispatch: every sender of a name dispatches the same object again, so listeners must
// not keep or change it. The application shell offers this cache as its getEvent.
//
// The first request for a name creates its event (one allocation); every later request is a
// hash lookup and allocates nothing. The cache is never emptied, so the pointers stay valid
// for the life of the process.
class EventCache {
public:
    // Null for a null name; otherwise the event of that name (the empty text included).
    static vh::Event* getEvent(const char* name);
    static vh::Event& event(std::string_view name);
};

}  // namespace varnholt
