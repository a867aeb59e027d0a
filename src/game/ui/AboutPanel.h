#pragma once

#include "platform/display/Sprite.h"

namespace varnholt {

// The about sheet of the title screen: any click on it closes it.
class AboutPanel : public vh::Sprite {
public:
    void onSymbolBuilt() override;

private:
    void onClick(vh::Event& e);
};

}  // namespace varnholt
