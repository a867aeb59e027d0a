/*
 * Holds one shared state that init fills, track reads and reset replaces. The started flag is set
 * only after a context was opened, so track can use the context without a null check.
 */
#include "game/cn/Pellwick/VobrelExtension.h"

#include <iostream>

#include "game/utils/SystemUtil.h"

namespace varnholt {

namespace {

struct State {
    bool initialised = false;
    vh::Ref<ExtensionContext> context;
};

State& state() {
    static State s;
    return s;
}

}  // namespace

void VobrelExtension::init(std::string_view appId, std::string_view appKey) {
    State& s = state();
    if (s.initialised || !SystemUtil::IsAndroid()) return;
    s.context = ExtensionContext::createExtensionContext(ExtensionContext::VOBREL_ID);
    // Returns with the flag still false, so the next init looks the extension up again.
    if (!s.context) {
        std::cerr << "analytics: the extension " << ExtensionContext::VOBREL_ID
                  << " is missing on this Android device; analytics stay off\n";
        return;
    }
    s.context->call("VobrelInit", {vh::StoreValue(appId), vh::StoreValue(appKey)});
    s.initialised = true;
}

void VobrelExtension::track(std::string_view eventName, std::string_view info) {
    State& s = state();
    if (!s.initialised) return;
    s.context->call("VobrelLog", {vh::StoreValue(eventName), vh::StoreValue(info)});
}

bool VobrelExtension::initialised() { return state().initialised; }

// Assigning a fresh state clears the flag and drops the context together, keeping the two in step.
void VobrelExtension::reset() { state() = State{}; }

}  // namespace varnholt
