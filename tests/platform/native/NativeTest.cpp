/*
 * Covers the alert queue, the device facts, the network interface list and the native system
 * object without a real device. Alerts are answered in the order they were shown, and the answer
 * goes to the callback of the alert at the front. Device facts are set from text and must stay as
 * they were when the text is refused. The last test works on process-wide objects, so it saves the
 * current facts first and puts them back at the end.
 */
#include <gtest/gtest.h>

#include "platform/native/AlertDialog.h"
#include "platform/native/DeviceFacts.h"
#include "platform/native/NativeSystem.h"
#include "platform/native/NetworkInterface.h"

namespace vh {
namespace {

TEST(AlertDialogTest, AnswersGoToTheirAlertInTurn) {
    AlertDialog dialog;
    std::vector<std::string> answers;
    EXPECT_EQ(dialog.pending(), nullptr);
    // With no alert pending an answer has nobody to go to, so it is refused rather than kept for a
    // later alert.
    EXPECT_FALSE(dialog.answer(0));
    dialog.show("退出", "确定退出游戏吗？", "确定", "取消", [&](int i) { answers.push_back("quit:" + std::to_string(i)); });
    dialog.show("second", "t", "a", "b", [&](int i) { answers.push_back("second:" + std::to_string(i)); });
    ASSERT_NE(dialog.pending(), nullptr);
    EXPECT_EQ(dialog.pending()->title, "退出");
    EXPECT_EQ(dialog.pending()->buttons[1], "取消");
    // The two buttons have indexes 0 and 1. An index of 2 is refused and leaves the alert pending,
    // so the next answer still goes to "quit".
    EXPECT_FALSE(dialog.answer(2));
    EXPECT_TRUE(dialog.answer(1));
    EXPECT_EQ(dialog.pending()->title, "second");
    EXPECT_TRUE(dialog.answer(0));
    EXPECT_EQ(dialog.pending(), nullptr);
    EXPECT_EQ(answers, (std::vector<std::string>{"quit:1", "second:0"}));
}

TEST(AlertDialogTest, ACallbackMayShowTheNextAlert) {
    AlertDialog dialog;
    int second = -1;
    // The callback calls show on the dialog that is in the middle of answering. Alert "b" must
    // survive the removal of "a" and become the pending one. The inner lambda writes to the test's
    // own variable, so it stays valid after the outer callback has gone.
    dialog.show("a", "", "x", "y", [&](int) { dialog.show("b", "", "x", "y", [&](int i) { second = i; }); });
    dialog.answer(0);
    ASSERT_NE(dialog.pending(), nullptr);
    EXPECT_EQ(dialog.pending()->title, "b");
    dialog.answer(1);
    EXPECT_EQ(second, 1);
}

TEST(DeviceFactsTest, PresetsAndFactsFromText) {
    DeviceFacts facts;
    EXPECT_TRUE(facts.applyPreset("android"));
    EXPECT_NE(facts.manufacturer.find("Android"), std::string::npos);
    EXPECT_TRUE(facts.applyPreset("ios"));
    EXPECT_NE(facts.manufacturer.find("iOS"), std::string::npos);
    // An unknown preset must leave the earlier one in force, hence the manufacturer is still "iOS"
    // afterwards.
    EXPECT_FALSE(facts.applyPreset("symbian"));
    EXPECT_EQ(facts.manufacturer, "iOS");

    EXPECT_TRUE(facts.setFact("languages", "en-US,zh-CN"));
    EXPECT_EQ(facts.preferredLanguages, (std::vector<std::string>{"en-US", "zh-CN"}));
    EXPECT_TRUE(facts.setFact("dpi", "480"));
    EXPECT_EQ(facts.screenDpi, 480);
    // Entries are split at semicolons and have the form name=address=state. The address may be
    // left out, as in wlan0==up, but its equals sign may not; "a=b" below is refused for want of a
    // state.
    EXPECT_TRUE(facts.setFact("interfaces", "rmnet0=11:22:33:44:55:66=down;wlan0==up"));
    EXPECT_EQ(facts.networkInterfaces(), (std::vector<NetworkInterface>{{"rmnet0", "11:22:33:44:55:66", false},
                                                                       {"wlan0", "", true}}));
    const std::pair<const char*, const char*> bad[] = {
        {"dpi", "-3"}, {"dpi", "12x"}, {"connected", "yes"}, {"interfaces", "a=b"}, {"interfaces", "a=b=maybe"},
        {"colour", "red"}};
    for (const auto& [name, value] : bad) {
        // A fresh copy is taken for each bad value, so a setter that stores part of its input
        // before refusing it is caught in the dpi or the interface list.
        DeviceFacts before = facts;
        EXPECT_FALSE(facts.setFact(name, value)) << name << "=" << value;
        EXPECT_EQ(facts.screenDpi, before.screenDpi);
        EXPECT_EQ(facts.interfaces, before.interfaces);
    }
}

TEST(NetworkInterfaceTest, SystemListHasNoAllZeroAddresses) {
    const unsigned char zeros[6] = {0, 0, 0, 0, 0, 0};
    const unsigned char mac[6] = {0x02, 0x42, 0xac, 0x11, 0x00, 0x0a};
    EXPECT_EQ(NetworkInterface::formatHardwareAddress(zeros, 6), "");
    EXPECT_EQ(NetworkInterface::formatHardwareAddress(mac, 6), "02:42:AC:11:00:0A");
    EXPECT_EQ(NetworkInterface::formatHardwareAddress(mac, 0), "");
    // The entries depend on the machine running the test, so the loop checks rules rather than
    // values, and a machine that lists no interfaces passes.
    for (const auto& i : NetworkInterface::listSystem()) {
        EXPECT_FALSE(i.name.empty());
        EXPECT_NE(i.hardwareAddress, "00:00:00:00:00:00");
    }
}

TEST(NativeSystemTest, StandInsSayWhatTheyWouldDo) {
    // DeviceFacts::current() is shared by the whole process. The checks below are EXPECTs, which
    // do not leave the test, so the restore at the end is reached even after one of them fails.
    DeviceFacts saved = DeviceFacts::current();
    DeviceFacts::current().locale = "en_GB";
    DeviceFacts::current().countryCode = "GB";
    NativeSystem& system = NativeSystem::instance();
    // The instance is shared too, so it is reset before the busy flag and the sent notes are
    // checked.
    system.reset();
    EXPECT_EQ(system.locale(), "en_GB");
    EXPECT_EQ(system.countryCode(), "GB");
    ::testing::internal::CaptureStderr();
    system.showBusy(true);
    system.sendLocalNote("体力已满");
    system.log("hello");
    std::string err = ::testing::internal::GetCapturedStderr();
    // Three calls must make exactly three lines: busy, note and log.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 3) << err;
    EXPECT_NE(err.find("体力已满"), std::string::npos);
    EXPECT_TRUE(system.busyShown());
    EXPECT_EQ(system.sentNotes(), (std::vector<std::string>{"体力已满"}));
    EXPECT_FALSE(NativeSystem::appVersion().empty());
    DeviceFacts::set(saved);
}

}  // namespace
}  // namespace vh
