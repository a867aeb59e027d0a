#pragma once

namespace varnholt {

// A number that reads like a plain field and is written through its owner's setter, so that
// every write anywhere in the game runs the setter's side effects (clamping, the in-run
// display, mission checks): `GameplayMain::globalSpeed = 0`, `GameplayMain::globalSpeed += 5`
// and a getter-setter tween all go through it. The setter stores the value with store().
class SetterValue {
public:
    using Setter = void (*)(double);

    constexpr SetterValue(double initial, Setter setter) : value_(initial), setter_(setter) {}
    SetterValue(const SetterValue&) = delete;
    SetterValue& operator=(const SetterValue&) = delete;

    operator double() const { return value_; }
    double get() const { return value_; }

    SetterValue& operator=(double value) {
        setter_(value);
        return *this;
    }
    SetterValue& operator+=(double delta) { return *this = value_ + delta; }
    SetterValue& operator-=(double delta) { return *this = value_ - delta; }

    // The setter's own write.
    void store(double value) { value_ = value; }

private:
    double value_;
    Setter setter_;
};

}  // namespace varnholt
