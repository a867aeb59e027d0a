#pragma once

#include "game/interfaceUtils/achievements/AnnouncementPopup.h"

namespace varnholt {

// An announcement pop-up fed by one store of goals (`Store`, whose registerPopupClip takes
// the one function that announces an `Item`). Made, the pop-up takes over the store's
// registration: the latest pop-up made is the one announced to. It gives the registration up
// when disposed or destroyed, and only when it still holds it, so an older pop-up going
// away leaves a newer one's registration alone.
//
// The functions that touch the store are instantiated where the derived pop-up defines its
// constructor and destructor, so this header needs only the store's name.
template <class Store, class Item>
class RegisteredPopup : public AnnouncementPopup {
public:
    ~RegisteredPopup() override { unregister(); }

    void dispose() override {
        unregister();
        AnnouncementPopup::dispose();
    }

protected:
    RegisteredPopup() {
        registered_ = this;
        Store::registerPopupClip([](const vh::Ref<Item>& item) {
            if (registered_) registered_->announce(item);
        });
    }

private:
    void unregister() {
        if (registered_ != this) return;
        registered_ = nullptr;
        Store::registerPopupClip(nullptr);
    }

    static inline RegisteredPopup* registered_ = nullptr;
};

}  // namespace varnholt
