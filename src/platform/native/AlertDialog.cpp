/*
 * Queues alerts in the order shown, the front being the one on screen, and hands the chosen button
 * to its callback.
 */
#include "platform/native/AlertDialog.h"

namespace vh {

AlertDialog& AlertDialog::instance() {
    static AlertDialog dialog;
    return dialog;
}

void AlertDialog::show(std::string title, std::string text, std::string button0, std::string button1,
                       std::function<void(int)> onAnswer) {
    queue_.push_back({std::move(title), std::move(text), {std::move(button0), std::move(button1)}, std::move(onAnswer),
                      nextSerial_++});
}

bool AlertDialog::answer(int index) {
    if (queue_.empty() || (index != 0 && index != 1)) return false;
    // The alert leaves the queue before its callback runs, so a callback that calls show() or
    // answer() finds the queue already advanced.
    std::function<void(int)> callback = std::move(queue_.front().onAnswer);
    queue_.pop_front();
    if (callback) callback(index);
    return true;
}

}  // namespace vh
