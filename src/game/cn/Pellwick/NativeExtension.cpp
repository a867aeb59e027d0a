/*
 * Turns each operation into a call by function name on one held context. The constructor opens
 * that context through reopen, and it stays the same until the next reopen, whatever is installed
 * meanwhile.
 */
#include "game/cn/Pellwick/NativeExtension.h"

namespace varnholt {

NativeExtension& NativeExtension::instance() {
    static NativeExtension extension;
    return extension;
}

NativeExtension::NativeExtension() { reopen(); }

void NativeExtension::reopen() {
    context_ = ExtensionContext::createExtensionContext(ExtensionContext::NATIVE_EXTENSION_ID);
}

std::optional<std::string> NativeExtension::text(std::string_view function) const {
    if (!context_) return std::string();
    vh::StoreValue result = context_->call(function);
    // A function the extension lacks comes back from call as null, so it ends here as nullopt,
    // unlike the empty string given when the whole extension is absent.
    if (!result.isText()) return std::nullopt;
    return result.asText();
}

std::optional<std::string> NativeExtension::SysLocale() const { return text("GetSysLocale"); }

std::optional<std::string> NativeExtension::CountryCode() const { return text("CountryCode"); }

std::optional<std::string> NativeExtension::AppVersion() const { return text("AppVersion"); }

void NativeExtension::SYSLog(std::string_view message) const {
    if (context_) context_->call("SYSLog", {vh::StoreValue(message)});
}

void NativeExtension::ShowBusy(bool show) const {
    if (context_) context_->call("ShowBusy", {vh::StoreValue(show)});
}

void NativeExtension::SendLocalNote(std::string_view message) const {
    if (context_) context_->call("SendLocalNote", {vh::StoreValue(message)});
}

}  // namespace varnholt
