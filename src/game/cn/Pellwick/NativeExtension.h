#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/cn/Pellwick/ExtensionContext.h"

namespace varnholt {

// The maker's system extension ("cn.Pellwick.NativeExtension"): locale, country code, the
// system log, the busy indicator, local notifications and the application version.
//
// A device without the extension is tolerated: with no context every operation does
// nothing, and the texts are "". A text property whose extension answers with something
// that is not text gives nothing (nullopt). Nothing in the game calls it yet; it is offered
// for the shell and the screens. Game thread only; each call is one extension call.
class NativeExtension {
public:
    // The one object; its first use opens the context.
    static NativeExtension& instance();

    std::optional<std::string> SysLocale() const;
    std::optional<std::string> CountryCode() const;
    std::optional<std::string> AppVersion() const;
    void SYSLog(std::string_view message) const;
    // Shows (true) or hides the busy indicator.
    void ShowBusy(bool show) const;
    void SendLocalNote(std::string_view message) const;

    // Whether the extension was there when the context was opened.
    bool available() const { return context_ != nullptr; }
    // Opens the context again, after the installed extensions changed (tests).
    void reopen();

private:
    NativeExtension();
    std::optional<std::string> text(std::string_view function) const;

    vh::Ref<ExtensionContext> context_;
};

}  // namespace varnholt
