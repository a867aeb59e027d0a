#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/store/StoreValue.h"

namespace vh {
class HttpClient;
}

namespace varnholt {

// Sends the game's requests to the game server: each one POST of one JSON object, as the
// Base64 text of its UTF-8 JSON in the form field `jsonData`, to
//   base address + "/Quillmere" + endpoint path + "?r=" + wall-clock ms.
// Fire and forget: replies are not read, failures are not reported, nothing is retried.
//
// The base address (scheme, host and port) is a setting: the environment variable
// VARNHOLT_SERVER, or setBaseAddress (the command line). It is empty by default, and while
// it is empty nothing is sent; only http:// and https:// addresses are taken.
//
// Requests run on the HTTP client's worker thread (with connect and total timeouts and
// certificate checks for https); the game thread only queues them, so a dead server never
// slows a frame. Game thread only.
class ServerManager {
public:
    static constexpr const char* APP_PATH = "/Quillmere";
    static constexpr const char* ADDRESS_VARIABLE = "VARNHOLT_SERVER";
    static constexpr const char* FIELD = "jsonData";

    // Reads the base address from VARNHOLT_SERVER.
    ServerManager();
    ~ServerManager();
    ServerManager(const ServerManager&) = delete;
    ServerManager& operator=(const ServerManager&) = delete;

    // An address that is not http:// or https:// followed by a host is refused with a line on
    // stderr and leaves the client without one. A trailing "/" is dropped.
    void setBaseAddress(std::string_view address);
    const std::string& baseAddress() const { return base_; }
    // The client that sends (not owned; null goes back to the client's own libcurl worker,
    // made at the first request that is sent).
    void setHttpClient(vh::HttpClient* client);

    // The endpoints. Each takes the request object; a null value sends the POST without a
    // body. The game sends both of its requests through userRegister.
    void userRegister(const vh::StoreValue& obj = {});
    void recordDistance(const vh::StoreValue& obj = {});
    void getVersion(const vh::StoreValue& obj = {});
    void userLogin(const vh::StoreValue& obj = {});
    void saveNewUser(const vh::StoreValue& obj = {});
    void saveUserToken(const vh::StoreValue& obj = {});
    void saveUserAppData(const vh::StoreValue& obj = {});
    void getUserAppData(const vh::StoreValue& obj = {});
    void getRevengeData(const vh::StoreValue& obj = {});
    void getOpponentData(const vh::StoreValue& obj = {});
    void getFriendData(const vh::StoreValue& obj = {});
    void saveBattleLog(const vh::StoreValue& obj = {});
    void getBattleLog(const vh::StoreValue& obj = {});
    void markReadBattleLog(const vh::StoreValue& obj = {});
    void connectServer(const vh::StoreValue& obj = {});
    void getTopList(const vh::StoreValue& obj = {});

    // The request objects the game sends.
    static vh::StoreValue registration(std::string_view userName, std::string_view deviceId);
    static vh::StoreValue runDistance(std::string_view userName, std::string_view deviceId, std::int64_t metres);

    // The JSON text of a request object, made by the JSON encoder, so no text inside it can
    // add fields.
    static std::string parseObjToJson(const vh::StoreValue& obj);
    // The value of the form field: Base64 of the UTF-8 bytes of the JSON text.
    static std::string encodeField(std::string_view paramStr);

private:
    void send(std::string_view uri, const vh::StoreValue& obj);
    void postData(std::string_view uri, const std::optional<std::string>& paramStr);
    std::int64_t nextStamp();

    std::string base_;
    vh::HttpClient* client_ = nullptr;
    std::unique_ptr<vh::HttpClient> ownClient_;
    std::int64_t lastStamp_ = 0;
};

}  // namespace varnholt
