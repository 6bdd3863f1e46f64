/*
 * Turns a client's listener callbacks into data that a test can check after the fact. Most
 * callbacks append one text line to a shared log, and those with a payload worth checking also
 * store a copy in a typed list. The client's own polling drives the callbacks, so a test polls
 * first and then searches the log by prefix. Nothing here empties the log or the lists, so counts
 * cover the probe's whole life.
 */
#pragma once

#include "platform/services/rooms.h"

#include <string>
#include <vector>

namespace semailles::rooms_test {

using namespace semailles::platform;

// Records what a client is told, in order, as "event detail" lines and typed lists.
class RoomsProbe final : public RoomsListener {
public:
    explicit RoomsProbe(Rooms& rooms) : rooms_(rooms) { rooms_.addListener(*this); }
    ~RoomsProbe() override { rooms_.removeListener(*this); }
    // The client holds this object by address. A copy would never have been registered, yet its
    // destructor would still try to remove itself.
    RoomsProbe(const RoomsProbe&) = delete;
    RoomsProbe& operator=(const RoomsProbe&) = delete;

    void onConnected() override { log("connected"); }
    void onJoinedLobby() override { log("lobbyJoined"); }
    void onRoomListUpdated(const std::vector<RoomListing>& rooms) override {
        // An empty list is stored too and logged as "roomList 0", so the number of updates can be
        // told from the number of rooms.
        lists.push_back(rooms);
        log("roomList " + std::to_string(rooms.size()));
    }
    void onRandomJoinFailed(const std::string& reason) override { log("randomJoinFailed " + reason); }
    void onCreateRoomFailed(const std::string& reason) override { log("createFailed " + reason); }
    void onJoinRoomFailed(const std::string& reason) override { log("joinFailed " + reason); }
    // Reads the name from the client, not from an argument, so the client must already have its
    // room set when it makes this call.
    void onJoinedRoom() override { log("roomJoined " + rooms_.room()->name); }
    void onLeftRoom() override { log("roomLeft"); }
    void onPlayerEntered(const RoomPlayer& p) override { log("playerEntered " + std::to_string(p.actor)); }
    void onPlayerLeft(const RoomPlayer& p) override { log("playerLeft " + std::to_string(p.actor)); }
    void onMasterClientSwitched(int actor) override { log("master " + std::to_string(actor)); }
    void onPlayerPropertiesChanged(const RoomPlayer& p, const RoomProperties&) override {
        log("playerProperties " + std::to_string(p.actor));
    }
    void onRoomPropertiesChanged(const RoomProperties&) override { log("roomProperties"); }
    void onObjectCreated(const NetworkObject& o) override {
        objects.push_back(o);
        log("objectCreated " + std::to_string(o.viewId));
    }
    void onRemoteCall(const RemoteCall& c) override {
        // The log line carries only the method name; the arguments can be checked only through
        // this list.
        calls.push_back(c);
        log("rpc " + c.method);
    }
    void onCallRefused(const RemoteCall& c, const std::string& reason) override {
        log("callRefused " + c.method + " " + reason);
    }
    void onPlayerAway(const RoomPlayer& p, int seconds) override {
        log("playerAway " + std::to_string(p.actor) + " " + std::to_string(seconds));
    }
    void onPlayerBack(const RoomPlayer& p) override { log("playerBack " + std::to_string(p.actor)); }
    void onRejoinedRoom(const MatchSoFar& match) override {
        rejoins.push_back(match);
        log("rejoined " + std::to_string(match.moves.size()));
    }
    void onRejoinFailed(const std::string& reason) override { log("rejoinFailed " + reason); }
    void onFriendStatus(const std::vector<FriendStatus>& s) override {
        friends.push_back(s);
        log("friendStatus");
    }
    void onConnectionLost(const std::string& reason) override { log("connectionLost " + reason); }
    void onWatching(const WatchedMatch& m) override { log("watching " + m.room); }
    void onWatchFailed(const std::string& reason) override { log("watchFailed " + reason); }
    void onWatchedMove(const MatchSoFar::Move& m) override { log("watchedMove " + m.side); }
    void onWatchersChanged(int count) override { log("watchers " + std::to_string(count)); }
    void onWatchEnded(const std::string& reason) override { log("watchEnded " + reason); }
    void onServiceError(const std::string& reason) override { log("error " + reason); }

    // rfind with position 0 is a starts-with test. "playerLeft 1" therefore also matches
    // "playerLeft 12", and an empty prefix matches any event.
    bool saw(const std::string& prefix) const {
        for (const auto& e : events)
            if (e.rfind(prefix, 0) == 0) return true;
        return false;
    }
    int count(const std::string& prefix) const {
        int n = 0;
        for (const auto& e : events)
            n += e.rfind(prefix, 0) == 0;
        return n;
    }
    // Searches from the newest event back and gives an empty string when none matches.
    std::string lastStartingWith(const std::string& prefix) const {
        for (auto it = events.rbegin(); it != events.rend(); ++it)
            if (it->rfind(prefix, 0) == 0) return *it;
        return {};
    }

    std::vector<std::string> events;
    std::vector<std::vector<RoomListing>> lists;
    std::vector<NetworkObject> objects;
    std::vector<RemoteCall> calls;
    std::vector<std::vector<FriendStatus>> friends;
    std::vector<MatchSoFar> rejoins;

private:
    void log(std::string line) { events.push_back(std::move(line)); }
    // The client must outlive the probe, whose destructor still calls it. Player keeps to this by
    // declaring rooms before probe, as members are destroyed in reverse order.
    Rooms& rooms_;
};

} // namespace semailles::rooms_test
