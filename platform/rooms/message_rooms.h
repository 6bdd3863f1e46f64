#pragma once

#include "platform/services/rooms.h"

#include <nlohmann/json_fwd.hpp>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace semailles::platform {

// The client side of the room service's message protocol, whatever carries the messages: turns
// requests into messages, and the service's messages into state and listener calls. A transport
// derives from it, carries the text both ways and calls the hooks below on the main thread.
class MessageRooms : public Rooms {
public:
    void connect(const std::string& gameVersion, const std::string& userId,
                 const std::string& nickname) override;
    void disconnect() override;
    void joinLobby() override;
    void requestRoomList() override;
    void joinRandomRoom(const RoomProperties& expected, int maxPlayers) override;
    void createRoom(const RoomCreation& room) override;
    void joinOrCreateRoom(const RoomCreation& room) override;
    void joinRoom(const std::string& name) override;
    void leaveRoom() override;
    void setPlayerProperties(const RoomProperties& changed) override;
    void setNickname(const std::string& nickname) override;
    void setRoomProperties(const RoomProperties& changed) override;
    void setRoomOpen(bool open) override;
    void setRoomVisible(bool visible) override;
    void instantiate(const std::string& prefab, const std::vector<RoomValue>& data) override;
    void callOthers(int viewId, const std::string& method, const std::vector<RoomValue>& args,
                    bool buffered) override;
    void findFriends(const std::vector<std::string>& userIds) override;
    void watchRoom(const std::string& name) override;
    void sendChatPhrase(int phrase) override;
    void sendChatText(const std::string& text) override;

    void addListener(RoomsListener& listener) override;
    void removeListener(RoomsListener& listener) override;

    RoomsState state() const override { return state_; }
    bool awaitingEvents() const override { return state_ != RoomsState::Disconnected; }
    bool inLobby() const override { return state_ == RoomsState::Connected && lobbyJoined_ && !room_; }
    const CurrentRoom* room() const override { return room_ ? &*room_ : nullptr; }
    const WatchedMatch* watched() const override { return watched_ ? &*watched_ : nullptr; }
    int localActor() const override { return actor_; }
    bool holdsSeat() const override { return seat_.has_value(); }
    const std::vector<RoomEvent>& roomEvents() const override { return roomEvents_; }
    bool isMasterClient() const override { return room_ && room_->masterActor == actor_; }
    const std::vector<RoomListing>& roomList() const override { return roomList_; }

protected:
    // Transport hooks.
    virtual void openTransport() = 0;  // start connecting; then call transportOpened() or transportLost()
    virtual void closeTransport() = 0; // asked by the game: no event follows
    virtual void transmit(std::string text) = 0;        // one message to the service
    virtual void redirect(const std::string& node) = 0; // reconnect to another node, then transportOpened()

    // The secret that proves `userId` to the service, sent with every hello; none by default.
    virtual std::string proofFor(const std::string& /*userId*/) const { return {}; }

    void transportOpened();                 // sends hello
    void received(const std::string& text); // one message from the service
    // The connection is gone. `retrying`: the transport reconnects by itself.
    void transportLost(const std::string& reason, bool retrying);
    const std::string& lastClosingReason() const { return closingReason_; }

private:
    // What a connection held: its room, actor, queued requests, redirect and friend lookups.
    void forgetSession();
    void send(std::string text);
    void dispatch(const std::string& text);
    void joined(const nlohmann::json& message);
    // The watching messages; false for any other.
    bool watchingMessage(const std::string& op, const nlohmann::json& message);
    template <class F> void notify(F&& call) {
        // A listener may remove itself or others while being told.
        auto snapshot = listeners_;
        for (RoomsListener* l : snapshot)
            if (std::find(listeners_.begin(), listeners_.end(), l) != listeners_.end()) call(*l);
    }
    RoomPlayer* player(int actor);

    RoomsState state_ = RoomsState::Disconnected;
    std::string gameVersion_, userId_, nickname_;
    bool lobbyJoined_ = false;
    bool silentLobbyJoin_ = false; // a lobby joined again behind a redirect or a reconnection
    bool redirecting_ = false;
    std::optional<std::string> afterRedirect_;
    std::optional<CurrentRoom> room_;
    int actor_ = 0;
    std::vector<RoomListing> roomList_;
    std::vector<std::string> pending_; // requests made while the connection was being set up
    std::vector<RoomsListener*> listeners_;
    std::string closingReason_;
    bool friendsInFlight_ = false;
    std::optional<std::string> friendsWaiting_; // the latest lookup asked while one was in flight
    struct Seat {
        std::string room;
        std::string secret;
    };
    std::optional<Seat> seat_; // survives a drop: taken back once the connection is up again
    std::vector<RoomEvent> roomEvents_;
    std::optional<WatchedMatch> watched_;
};

} // namespace semailles::platform
