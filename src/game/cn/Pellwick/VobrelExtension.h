#pragma once

#include <string_view>

#include "game/cn/Pellwick/ExtensionContext.h"

namespace varnholt {

// The maker's analytics extension ("cn.Pellwick.Vobrel"), on Android only. Static only.
//
// init starts it once, on a device whose manufacturer text names Android; elsewhere, and
// once started, it does nothing. An Android device without the extension is told on stderr
// and stays unstarted (a later init tries again). track logs one event, and only once
// started. The application id and key are the caller's: the key is a secret of the game's
// analytics account, so it is passed on to the extension and never logged or kept.
// Game thread only.
class VobrelExtension {
public:
    static void init(std::string_view appId, std::string_view appKey);
    static void track(std::string_view eventName, std::string_view info);

    static bool initialised();
    // Back to unstarted, without a context (tests).
    static void reset();
};

}  // namespace varnholt
