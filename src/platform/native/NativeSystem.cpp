/*
 * Answers locale queries from the current device facts, and turns device actions into lines on
 * stderr while recording the busy state and the notes.
 */
#include "platform/native/NativeSystem.h"

#include <iostream>

#include "platform/native/DeviceFacts.h"

#ifndef VARNHOLT_VERSION
// Fallback for builds that do not define the version themselves.
#define VARNHOLT_VERSION "0.1.0"
#endif

namespace vh {

NativeSystem& NativeSystem::instance() {
    static NativeSystem system;
    return system;
}

// Reads the facts on each call, so a changed preset takes effect at once.
std::string NativeSystem::locale() const { return DeviceFacts::current().locale; }

std::string NativeSystem::countryCode() const { return DeviceFacts::current().countryCode; }

std::string NativeSystem::appVersion() { return VARNHOLT_VERSION; }

void NativeSystem::log(std::string_view message) { std::cerr << "native log: " << message << "\n"; }

void NativeSystem::showBusy(bool shown) {
    busy_ = shown;
    std::cerr << "native: busy indicator " << (shown ? "shown" : "hidden") << "\n";
}

void NativeSystem::sendLocalNote(std::string_view message) {
    notes_.emplace_back(message);
    std::cerr << "native: local notification \"" << message << "\"\n";
}

// Clears what was recorded here; the device facts keep their values.
void NativeSystem::reset() {
    busy_ = false;
    notes_.clear();
}

}  // namespace vh
