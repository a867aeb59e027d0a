#pragma once

#include <string>

#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace varnholt {

class BasicButton;

// An action of a button, for listeners of the bus (the front controller plays a click sound
// on "buttonActionSelect"). The toolkit's buttons send none of these themselves.
class ButtonActionEvent : public vh::Event {
public:
    static inline const std::string ENABLE = "buttonActionEnable";
    static inline const std::string SHOW = "buttonActionShow";
    static inline const std::string DISABLE = "buttonActionDisable";
    static inline const std::string HIDE = "buttonActionHide";
    static inline const std::string ROLL_OUT = "buttonActionRollOut";
    static inline const std::string ROLL_OVER = "buttonActionRollOver";
    static inline const std::string SELECT = "buttonActionSelect";
    static inline const std::string DESELECT = "buttonActionDeselect";

    ButtonActionEvent(std::string type, vh::Ref<BasicButton> button)
        : vh::Event(std::move(type)), button(std::move(button)) {}

    vh::Ref<BasicButton> button;
};

}  // namespace varnholt
