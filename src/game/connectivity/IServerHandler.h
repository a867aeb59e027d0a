#pragma once

#include "platform/store/StoreValue.h"

namespace varnholt {

// A receiver of game-server replies. The client reads no reply, so nothing calls these; the
// interface fixes what a receiver would be told.
class IServerHandler {
public:
    virtual ~IServerHandler() = default;

    virtual void onVersionCheckRet(const vh::StoreValue& reply) = 0;
    virtual void onLoginRet(const vh::StoreValue& reply, double code) = 0;
    virtual void onRegisteRet(const vh::StoreValue& reply, double code) = 0;
    virtual void onUserdataLoadRet(const vh::StoreValue& reply) = 0;
    virtual void onSaveUserdataRet(const vh::StoreValue& reply) = 0;
    virtual void onOpponentLoadRet(const vh::StoreValue& reply) = 0;
    virtual void onFriendLoadRet(const vh::StoreValue& reply) = 0;
    virtual void onRevengeDataLoadRet(const vh::StoreValue& reply) = 0;
    virtual void onNetworkFailed() = 0;
    virtual void onNetworkSucceed() = 0;
    virtual void onHeartBeatRet(const vh::StoreValue& reply) = 0;
    virtual void onMultyLogin() = 0;
};

}  // namespace varnholt
