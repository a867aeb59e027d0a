#include "game/cn/Pellwick/ExtensionContext.h"

#include <iostream>

#include "platform/native/NativeSystem.h"

namespace varnholt {

namespace {

using Installed = std::map<std::string, std::shared_ptr<const ExtensionContext::Functions>, std::less<>>;

const vh::StoreValue& arg(const ExtensionContext::Args& args, std::size_t index) {
    static const vh::StoreValue none;
    return index < args.size() ? args[index] : none;
}

ExtensionContext::Functions nativeSystemStandIn() {
    using Args = ExtensionContext::Args;
    // The lambdas capture the object this reference is bound to, not the local name, so they stay
    // usable after the function returns.
    vh::NativeSystem& system = vh::NativeSystem::instance();
    return {
        {"GetSysLocale", [&system](const Args&) { return vh::StoreValue(system.locale()); }},
        {"CountryCode", [&system](const Args&) { return vh::StoreValue(system.countryCode()); }},
        {"AppVersion", [](const Args&) { return vh::StoreValue(vh::NativeSystem::appVersion()); }},
        {"SYSLog",
         [&system](const Args& a) {
             system.log(arg(a, 0).asText());
             return vh::StoreValue();
         }},
        {"ShowBusy",
         [&system](const Args& a) {
             system.showBusy(arg(a, 0).asBoolean());
             return vh::StoreValue();
         }},
        {"SendLocalNote",
         [&system](const Args& a) {
             system.sendLocalNote(arg(a, 0).asText());
             return vh::StoreValue();
         }},
    };
}

// The analytics service would receive these; the key is a secret of the game's account and
// stays out of every log.
ExtensionContext::Functions vobrelStandIn() {
    using Args = ExtensionContext::Args;
    return {
        {"VobrelInit",
         [](const Args& a) {
             // Only argument 0 is read; the key arrives as argument 1 and is left untouched.
             std::cerr << "native analytics: started for application \"" << arg(a, 0).asText() << "\"\n";
             return vh::StoreValue();
         }},
        {"VobrelLog",
         [](const Args& a) {
             std::cerr << "native analytics: event \"" << arg(a, 0).asText() << "\" (" << arg(a, 1).asText()
                       << ")\n";
             return vh::StoreValue();
         }},
    };
}

Installed standIns() {
    Installed installed;
    installed.emplace(ExtensionContext::NATIVE_EXTENSION_ID,
                      std::make_shared<const ExtensionContext::Functions>(nativeSystemStandIn()));
    installed.emplace(ExtensionContext::VOBREL_ID, std::make_shared<const ExtensionContext::Functions>(vobrelStandIn()));
    return installed;
}

Installed& installed() {
    static Installed extensions = standIns();
    return extensions;
}

}  // namespace

vh::Ref<ExtensionContext> ExtensionContext::createExtensionContext(std::string_view extensionId) {
    auto it = installed().find(extensionId);
    if (it == installed().end()) return nullptr;
    // Copies the shared pointer, so the functions live as long as any context that holds them.
    return vh::make<ExtensionContext>(std::string(extensionId), it->second);
}

vh::StoreValue ExtensionContext::call(std::string_view functionName, const Args& args) const {
    auto it = functions_->find(functionName);
    if (it == functions_->end()) {
        std::cerr << "native extension " << id_ << ": no function \"" << functionName << "\"\n";
        return {};
    }
    return it->second(args);
}

void ExtensionContext::install(std::string extensionId, Functions functions) {
    // Swaps the pointer in the table and leaves the old map unchanged, which is why a context
    // opened before still calls the old functions.
    installed()[std::move(extensionId)] = std::make_shared<const Functions>(std::move(functions));
}

void ExtensionContext::uninstall(std::string_view extensionId) {
    // Looks the id up first and erases by iterator; an id that is not installed changes nothing.
    auto it = installed().find(extensionId);
    if (it != installed().end()) installed().erase(it);
}

void ExtensionContext::installStandIns() { installed() = standIns(); }

}  // namespace varnholt
