#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/store/StoreValue.h"

namespace varnholt {

// A context of one native extension, opened by the extension's id and called by function
// name, the way the runtime offers the maker's extensions.
//
// The native code itself does not exist here: the installed extensions are stand-ins over
// the platform's native layer. "cn.Pellwick.NativeExtension" answers from vh::NativeSystem;
// "cn.Pellwick.Vobrel" (analytics) only says on stderr what it was asked, and never prints
// the application key it is started with. Tests install extensions of their own in their
// place to see the calls, or uninstall one to play a device without it.
//
// Game thread only. A call costs a map lookup and whatever the extension does.
class ExtensionContext {
public:
    using Args = std::vector<vh::StoreValue>;
    using Function = std::function<vh::StoreValue(const Args&)>;
    using Functions = std::map<std::string, Function, std::less<>>;

    static constexpr const char* NATIVE_EXTENSION_ID = "cn.Pellwick.NativeExtension";
    static constexpr const char* VOBREL_ID = "cn.Pellwick.Vobrel";

    // The context of the installed extension of that id, or null when none is installed.
    static vh::Ref<ExtensionContext> createExtensionContext(std::string_view extensionId);

    // Calls one function of the extension with its arguments and gives its result; a
    // function the extension does not have gives null and a line on stderr.
    vh::StoreValue call(std::string_view functionName, const Args& args = {}) const;
    const std::string& extensionId() const { return id_; }

    // Installs the extension of an id, replacing the one installed under it. Contexts that
    // are already open keep the functions they were opened with.
    static void install(std::string extensionId, Functions functions);
    static void uninstall(std::string_view extensionId);
    // Back to the two stand-ins and nothing else.
    static void installStandIns();

    ExtensionContext(std::string id, std::shared_ptr<const Functions> functions)
        : id_(std::move(id)), functions_(std::move(functions)) {}

private:
    std::string id_;
    std::shared_ptr<const Functions> functions_;
};

}  // namespace varnholt
