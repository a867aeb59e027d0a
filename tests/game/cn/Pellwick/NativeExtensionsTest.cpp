#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/cn/Pellwick/ExtensionContext.h"
#include "game/cn/Pellwick/NativeExtension.h"
#include "game/cn/Pellwick/VobrelExtension.h"
#include "game/utils/SystemUtil.h"
#include "platform/native/DeviceFacts.h"
#include "platform/native/NativeSystem.h"

using namespace varnholt;
using vh::StoreValue;

namespace {

// One call as the extension received it: the function's name and a copy of its arguments.
struct Call {
    std::string function;
    ExtensionContext::Args args;
};

// Installs an extension under `id` that records every call and answers each function with
// the value given for it.
struct Recorder {
    std::vector<Call> calls;

    void installAs(const std::string& id, const std::vector<std::pair<std::string, StoreValue>>& answers) {
        ExtensionContext::Functions functions;
        // Name and answer are copied into the function, since the list passed in is usually a
        // temporary. `this` is a plain pointer, so the Recorder must outlive the installed
        // functions; TearDown() replaces them before the fixture goes.
        for (const auto& [name, answer] : answers)
            functions[name] = [this, name = name, answer = answer](const ExtensionContext::Args& args) {
                // Noted in order of arrival, so tests can address calls by index.
                calls.push_back({name, args});
                return answer;
            };
        ExtensionContext::install(id, std::move(functions));
    }
};

struct NativeExtensions : ::testing::Test {
    Recorder recorder;

    void SetUp() override { vh::NativeSystem::instance().reset(); }
    void TearDown() override {
        ExtensionContext::installStandIns();
        NativeExtension::instance().reopen();
        VobrelExtension::reset();
        SystemUtil::setDeviceFacts({});
        vh::NativeSystem::instance().reset();
    }

    // Sets only the manufacturer, which decides whether VobrelExtension starts at all.
    static void onDevice(const std::string& manufacturer) {
        SystemUtil::DeviceFacts facts;
        facts.manufacturer = manufacturer;
        SystemUtil::setDeviceFacts(std::move(facts));
    }
};

TEST_F(NativeExtensions, eachOperationCallsItsFunctionByName) {
    recorder.installAs(ExtensionContext::NATIVE_EXTENSION_ID, {{"GetSysLocale", StoreValue("en_GB")},
                                                               {"CountryCode", StoreValue("GB")},
                                                               {"AppVersion", StoreValue("2.3.1")},
                                                               {"SYSLog", StoreValue()},
                                                               {"ShowBusy", StoreValue()},
                                                               {"SendLocalNote", StoreValue()}});
    NativeExtension& ext = NativeExtension::instance();
    // The singleton may still hold the context of the former functions; without this the calls
    // would not reach the recorder.
    ext.reopen();

    EXPECT_EQ(ext.SysLocale(), "en_GB");
    EXPECT_EQ(ext.CountryCode(), "GB");
    EXPECT_EQ(ext.AppVersion(), "2.3.1");
    ext.SYSLog("hello");
    ext.ShowBusy(true);
    ext.SendLocalNote("hearts full");

    // Six operations make six calls in the order above, so index 3 is SYSLog, the first one with
    // an argument.
    ASSERT_EQ(recorder.calls.size(), 6u);
    EXPECT_EQ(recorder.calls[0].function, "GetSysLocale");
    EXPECT_TRUE(recorder.calls[0].args.empty());
    EXPECT_EQ(recorder.calls[3].function, "SYSLog");
    EXPECT_EQ(recorder.calls[3].args, ExtensionContext::Args{StoreValue("hello")});
    EXPECT_EQ(recorder.calls[4].args, ExtensionContext::Args{StoreValue(true)});
    EXPECT_EQ(recorder.calls[5].function, "SendLocalNote");
    EXPECT_EQ(recorder.calls[5].args, ExtensionContext::Args{StoreValue("hearts full")});
}

TEST_F(NativeExtensions, aResultThatIsNotTextGivesNoText) {
    recorder.installAs(ExtensionContext::NATIVE_EXTENSION_ID,
                       {{"GetSysLocale", StoreValue(3)}, {"CountryCode", StoreValue()}, {"AppVersion", StoreValue(true)}});
    NativeExtension& ext = NativeExtension::instance();
    ext.reopen();
    // An extension that answers with something other than text gives nullopt, whereas a missing
    // extension gives an empty string, as the next test shows.
    EXPECT_EQ(ext.SysLocale(), std::nullopt);
    EXPECT_EQ(ext.CountryCode(), std::nullopt);
    EXPECT_EQ(ext.AppVersion(), std::nullopt);
}

TEST_F(NativeExtensions, withoutTheExtensionEverythingFallsBack) {
    ExtensionContext::uninstall(ExtensionContext::NATIVE_EXTENSION_ID);
    NativeExtension& ext = NativeExtension::instance();
    ext.reopen();
    EXPECT_FALSE(ext.available());
    EXPECT_EQ(ext.SysLocale(), "");
    EXPECT_EQ(ext.CountryCode(), "");
    EXPECT_EQ(ext.AppVersion(), "");
    // Without the extension these calls do nothing, and NativeSystem below must show no trace of
    // them.
    ext.ShowBusy(true);
    ext.SendLocalNote("x");
    EXPECT_FALSE(vh::NativeSystem::instance().busyShown());
    EXPECT_TRUE(vh::NativeSystem::instance().sentNotes().empty());
}

TEST_F(NativeExtensions, theStandInAnswersFromTheDevice) {
    // Kept for the last line of the test: TearDown() does not restore vh::DeviceFacts, and later
    // tests would otherwise see the Taiwanese locale.
    vh::DeviceFacts saved = vh::DeviceFacts::current();
    vh::DeviceFacts facts = saved;
    facts.locale = "zh_TW";
    facts.countryCode = "TW";
    vh::DeviceFacts::set(facts);
    NativeExtension& ext = NativeExtension::instance();
    ext.reopen();

    EXPECT_EQ(ext.SysLocale(), "zh_TW");
    EXPECT_EQ(ext.CountryCode(), "TW");
    EXPECT_EQ(ext.AppVersion(), vh::NativeSystem::appVersion());
    ext.ShowBusy(true);
    EXPECT_TRUE(vh::NativeSystem::instance().busyShown());
    ext.ShowBusy(false);
    EXPECT_FALSE(vh::NativeSystem::instance().busyShown());
    ext.SendLocalNote("体力已满");
    EXPECT_EQ(vh::NativeSystem::instance().sentNotes(), std::vector<std::string>{"体力已满"});
    vh::DeviceFacts::set(saved);
}

TEST_F(NativeExtensions, aMissingFunctionGivesNullAndSaysSo) {
    // The extension is present but has no functions, which differs from an extension that is not
    // installed.
    recorder.installAs(ExtensionContext::NATIVE_EXTENSION_ID, {});
    auto context = ExtensionContext::createExtensionContext(ExtensionContext::NATIVE_EXTENSION_ID);
    ASSERT_TRUE(context);
    ::testing::internal::CaptureStderr();
    EXPECT_TRUE(context->call("GetSysLocale").isNull());
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("GetSysLocale"), std::string::npos);
    // An id under which nothing is installed gives no context at all, so callers have to check for
    // null.
    EXPECT_EQ(ExtensionContext::createExtensionContext("cn.Pellwick.Unknown"), nullptr);
}

TEST_F(NativeExtensions, analyticsStartOnceAndOnlyOnAndroid) {
    recorder.installAs(ExtensionContext::VOBREL_ID, {{"VobrelInit", StoreValue()}, {"VobrelLog", StoreValue()}});

    // The functions are installed, yet on another platform init() must not call them, and track()
    // stays silent as well.
    onDevice("iOS");
    VobrelExtension::init("app", "key");
    VobrelExtension::track("start", "");
    EXPECT_FALSE(VobrelExtension::initialised());
    EXPECT_TRUE(recorder.calls.empty());

    onDevice("Android Linux");
    // Dropped, not queued: the event sent before init() does not turn up among the calls below.
    VobrelExtension::track("before", "");
    VobrelExtension::init("app-1", "key-1");
    // Ignored, because analytics are already started; the recorded arguments stay those of the
    // first call.
    VobrelExtension::init("app-2", "key-2");
    VobrelExtension::track("runEnd", "1234");
    EXPECT_TRUE(VobrelExtension::initialised());
    // Of four calls on Android, two get through: the first init() and the track() after it.
    ASSERT_EQ(recorder.calls.size(), 2u);
    EXPECT_EQ(recorder.calls[0].function, "VobrelInit");
    EXPECT_EQ(recorder.calls[0].args, (ExtensionContext::Args{StoreValue("app-1"), StoreValue("key-1")}));
    EXPECT_EQ(recorder.calls[1].function, "VobrelLog");
    EXPECT_EQ(recorder.calls[1].args, (ExtensionContext::Args{StoreValue("runEnd"), StoreValue("1234")}));
}

TEST_F(NativeExtensions, anAndroidDeviceWithoutAnalyticsStaysUnstartedInsteadOfFailing) {
    ExtensionContext::uninstall(ExtensionContext::VOBREL_ID);
    onDevice("Android Linux");
    ::testing::internal::CaptureStderr();
    VobrelExtension::init("app", "key");
    VobrelExtension::track("runEnd", "1");
    // init() reports the missing extension on stderr and leaves the state unstarted instead of
    // failing.
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("missing"), std::string::npos);
    EXPECT_FALSE(VobrelExtension::initialised());

    recorder.installAs(ExtensionContext::VOBREL_ID, {{"VobrelInit", StoreValue()}});
    // The failed attempt is not remembered as a start, so init() works once the extension is
    // there.
    VobrelExtension::init("app", "key");
    EXPECT_TRUE(VobrelExtension::initialised());
}

TEST_F(NativeExtensions, theAnalyticsStandInNeverLogsTheKey) {
    onDevice("Android Linux");
    ::testing::internal::CaptureStderr();
    VobrelExtension::init("varnholt-app", "s3cr3t-k3y");
    VobrelExtension::track("runEnd", "distance=812");
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(VobrelExtension::initialised());
    EXPECT_NE(err.find("varnholt-app"), std::string::npos);
    EXPECT_NE(err.find("distance=812"), std::string::npos);
    // The application id and the event's value do appear in the output; the key passed to init()
    // must not.
    EXPECT_EQ(err.find("s3cr3t-k3y"), std::string::npos);
}

}  // namespace
