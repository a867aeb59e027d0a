#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>

namespace vh {

// The native two-button alert, as a model without display: AlertOverlay draws the pending
// alert on top of the stage and turns a tap on a button into answer(). Alerts shown while one
// is open wait their turn. Game thread only.
class AlertDialog {
public:
    struct Alert {
        std::string title;
        std::string text;
        std::string buttons[2];
        // Called once with the index (0 or 1) of the button chosen.
        std::function<void(int)> onAnswer;
        // Unique per alert shown (from 1), so a view can tell a new alert from the last.
        std::uint64_t serial = 0;
    };

    static AlertDialog& instance();

    void show(std::string title, std::string text, std::string button0, std::string button1,
              std::function<void(int)> onAnswer);
    // The alert on screen, or null.
    const Alert* pending() const { return queue_.empty() ? nullptr : &queue_.front(); }
    // Answers the alert on screen with button 0 or 1: it closes, its callback runs (and may
    // show another alert), and the next one comes up. False when none is open or the index
    // is not 0 or 1.
    bool answer(int index);
    // Drops every alert without calling back (tests, shutdown).
    void clear() { queue_.clear(); }

private:
    std::deque<Alert> queue_;
    std::uint64_t nextSerial_ = 1;
};

}  // namespace vh
