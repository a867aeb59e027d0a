#pragma once

#include <functional>
#include <string>

#include "platform/core/Ref.h"
#include "platform/display/Sprite.h"

namespace vh {
class TextField;
}

namespace varnholt {

// The two-button confirm dialog: a title and a text (the drawn ones when none is given);
// confirm closes it and answers true, back closes it and answers false. The answer is given
// once, after the dialog has left the display.
class PanelAlertPrompt : public vh::Sprite {
public:
    using Answer = std::function<void(bool)>;

    ~PanelAlertPrompt() override;
    void onSymbolBuilt() override;
    // Sets the texts (an empty one leaves the drawn text) and the answer.
    void open(const std::string& title, const std::string& prompt, Answer callback);
    void dispose();

private:
    void onClick(vh::Event& e);
    void close(bool answer);

    vh::Ref<vh::TextField> titleTF_, promptTF_;
    vh::Ref<vh::DisplayObject> btnBack_, btnConfirm_;
    Answer callback_;
};

}  // namespace varnholt
