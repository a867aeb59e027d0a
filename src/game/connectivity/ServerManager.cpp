/*
 * Turns request objects into form POSTs. Each endpoint method only picks a path and calls send,
 * which drops the request while the base address is empty and otherwise makes the JSON text.
 * postData then builds the URL with a fresh stamp, puts the Base64 text in the form field and
 * hands both to the HTTP client, either the one set from outside or its own.
 */
#include "game/connectivity/ServerManager.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "platform/core/Clock.h"
#include "platform/crypto/Base64.h"
#include "platform/net/CurlHttpClient.h"
#include "platform/store/Json.h"

namespace varnholt {

namespace {

bool hasHttpScheme(std::string_view address) {
    for (std::string_view scheme : {"http://", "https://"})
        if (address.size() > scheme.size() && address.substr(0, scheme.size()) == scheme) return true;
    return false;
}

}  // namespace

ServerManager::ServerManager() {
    // An empty variable counts as unset. A set one goes through the same checks as an address
    // given in code.
    if (const char* address = std::getenv(ADDRESS_VARIABLE); address && *address) setBaseAddress(address);
}

// Defined here because the header only declares HttpClient, and deleting ownClient_ needs the
// complete type.
ServerManager::~ServerManager() = default;

void ServerManager::setBaseAddress(std::string_view address) {
    while (!address.empty() && address.back() == '/') address.remove_suffix(1);
    if (!address.empty() && !hasHttpScheme(address)) {
        // A string_view need not end in a zero byte, so the precision bounds what is printed.
        std::fprintf(stderr, "server: refused the address \"%.*s\": it must begin with http:// or https://\n",
                     static_cast<int>(address.size()), address.data());
        // A refused address also clears the one set before, so requests stop rather than go on to
        // the earlier server.
        address = {};
    }
    base_ = std::string(address);
}

// The pointer is read at each request, so the client must outlive its use here or be replaced
// first.
void ServerManager::setHttpClient(vh::HttpClient* client) { client_ = client; }

vh::StoreValue ServerManager::registration(std::string_view userName, std::string_view deviceId) {
    return vh::StoreValue::map({{"userName", userName}, {"deviceId", deviceId}});
}

// The distance travels under the key "Fraction"; that entry is all that sets this object apart
// from a registration.
vh::StoreValue ServerManager::runDistance(std::string_view userName, std::string_view deviceId,
                                          std::int64_t metres) {
    return vh::StoreValue::map({{"userName", userName}, {"deviceId", deviceId}, {"Fraction", metres}});
}

std::string ServerManager::parseObjToJson(const vh::StoreValue& obj) { return vh::Json::encode(obj); }

std::string ServerManager::encodeField(std::string_view paramStr) { return vh::Base64::encode(paramStr); }

void ServerManager::userRegister(const vh::StoreValue& obj) { send("/UsersRegister.jsp", obj); }
// Shares its path with userRegister, so only the object's entries tell the two requests apart.
void ServerManager::recordDistance(const vh::StoreValue& obj) { send("/UsersRegister.jsp", obj); }
void ServerManager::getVersion(const vh::StoreValue& obj) { send("/getVersion.do", obj); }
void ServerManager::userLogin(const vh::StoreValue& obj) { send("/userLogin.do", obj); }
void ServerManager::saveNewUser(const vh::StoreValue& obj) { send("/saveNewUser.do", obj); }
void ServerManager::saveUserToken(const vh::StoreValue& obj) { send("/saveDeviceToken.do", obj); }
void ServerManager::saveUserAppData(const vh::StoreValue& obj) { send("/saveUserAppData.do", obj); }
void ServerManager::getUserAppData(const vh::StoreValue& obj) { send("/getUserAppData.do", obj); }
void ServerManager::getRevengeData(const vh::StoreValue& obj) { send("/getRevengeData.do", obj); }
void ServerManager::getOpponentData(const vh::StoreValue& obj) { send("/getOpponentData.do", obj); }
void ServerManager::getFriendData(const vh::StoreValue& obj) { send("/getFriendData.do", obj); }
void ServerManager::saveBattleLog(const vh::StoreValue& obj) { send("/saveBattleLog.do", obj); }
void ServerManager::getBattleLog(const vh::StoreValue& obj) { send("/getBattleLogList.do", obj); }
void ServerManager::markReadBattleLog(const vh::StoreValue& obj) { send("/saveMarkBattleLog.do", obj); }
void ServerManager::connectServer(const vh::StoreValue& obj) { send("/connectionServer.do", obj); }
void ServerManager::getTopList(const vh::StoreValue& obj) { send("/getTopList.do", obj); }

void ServerManager::send(std::string_view uri, const vh::StoreValue& obj) {
    // Checked before any encoding, so without an address a request costs no JSON work and uses up
    // no stamp.
    if (base_.empty()) return;
    // A null object leaves the form without a field, while an empty map still sends one.
    postData(uri, obj.isNull() ? std::nullopt : std::optional<std::string>(parseObjToJson(obj)));
}

// Requests made in the same millisecond (two in one headless frame) still get distinct
// stamps, so no cache between here and the server folds them into one.
std::int64_t ServerManager::nextStamp() {
    // With a last stamp of 1000, a clock at 1000 gives 1001 and a clock at 1005 gives 1005. If the
    // clock is set back, stamps go on rising by one until it catches up.
    lastStamp_ = std::max(vh::Clock::shared().wallMs(), lastStamp_ + 1);
    return lastStamp_;
}

void ServerManager::postData(std::string_view uri, const std::optional<std::string>& paramStr) {
    std::string url = base_ + APP_PATH + std::string(uri) + "?r=" + std::to_string(nextStamp());
    vh::FormFields fields;
    if (paramStr) fields.emplace_back(FIELD, encodeField(*paramStr));
    vh::HttpClient* client = client_;
    if (!client) {
        // Made once and then kept, even while a client set from outside takes over.
        if (!ownClient_) ownClient_ = std::make_unique<vh::CurlHttpClient>();
        client = ownClient_.get();
    }
    client->postForm(url, fields);
}

}  // namespace varnholt
