#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Ref.h"
#include "platform/display/Sprite.h"

namespace vh {
class TextField;
}

namespace varnholt {

// The name registration after the opening cinematic of a first start: an input field of at
// most 10 characters and a confirm button. A valid name is stored in the player record, the
// pop-up goes, and the shell registers the name; anything else keeps the pop-up open.
class PanelRegister : public vh::Sprite {
public:
    static constexpr int MAX_CHARS = 10;

    ~PanelRegister() override;
    void onSymbolBuilt() override;
    void dispose();

    // The name to store for a typed text: trimmed of white space at both ends and cut to
    // 10 code points (never inside a UTF-8 sequence); nothing when it is empty after trimming
    // or holds a control character.
    static std::optional<std::string> acceptedName(std::string_view typed);

    const vh::Ref<vh::TextField>& input() const { return userNameTI_; }

private:
    void onConfirm(vh::Event& e);

    vh::Ref<vh::TextField> userNameTI_;
    vh::Ref<vh::DisplayObject> btnConfirm_;
};

}  // namespace varnholt
