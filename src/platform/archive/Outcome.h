#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vh {

using Bytes = std::vector<std::uint8_t>;

// A value or the text of what went wrong. The archive and image functions report every
// failure this way; none of them throws.
template <class T>
class Outcome {
public:
    static Outcome success(T value) {
        Outcome o;
        o.value_ = std::move(value);
        return o;
    }
    static Outcome failure(std::string error) {
        Outcome o;
        o.error_ = std::move(error);
        return o;
    }

    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }
    // Only when ok().
    T& value() { return *value_; }
    const T& value() const { return *value_; }
    T* operator->() { return &*value_; }
    const T* operator->() const { return &*value_; }
    // Empty when ok().
    const std::string& error() const { return error_; }

private:
    std::optional<T> value_;
    std::string error_;
};

}  // namespace vh
