/*
 * Stands in for a room service where there is none, showing callers a disconnected, empty state.
 * The one path with an effect runs from connect(), which raises a flag, to poll(), which lowers it
 * and tells the listeners that the connection is lost. Callers have to keep calling poll() to
 * learn the outcome.
 */
#pragma once

#include "platform/services/rooms.h"

#include <algorithm>
#include <vector>

namespace semailles::platform {

// No room service: connecting fails as a lost connection on the next poll, never at once,
// since callers expect their answer on a later frame. Every other request is ignored.
class OfflineRooms final : public Rooms {
public:
    void connect(const std::string&, const std::string&, const std::string&) override { failPending_ = true; }
    void disconnect() override {}
    void joinLobby() override {}
    void requestRoomList() override {}
    void joinRandomRoom(const RoomProperties&, int) override {}
    void createRoom(const RoomCreation&) override {}
    void joinOrCreateRoom(const RoomCreation&) override {}
    void joinRoom(const std::string&) override {}
    void leaveRoom() override {}
    void setPlayerProperties(const RoomProperties&) override {}
    void setNickname(const std::string&) override {}
    void setRoomProperties(const RoomProperties&) override {}
    void setRoomOpen(bool) override {}
    void setRoomVisible(bool) override {}
    void instantiate(const std::string&, const std::vector<RoomValue>&) override {}
    void callOthers(int, const std::string&, const std::vector<RoomValue>&, bool) override {}
    void findFriends(const std::vector<std::string>&) override {}
    void watchRoom(const std::string&) override {}
    void sendChatPhrase(int) override {}
    void sendChatText(const std::string&) override {}
    void poll() override {
        if (!failPending_) return;
        // Lowered before the calls, so that a listener that connects again from onConnectionLost()
        // gets its own failure on the next poll.
        failPending_ = false;
        // A copy, since a listener that adds or removes one during its call would invalidate the
        // iteration over listeners_.
        auto snapshot = listeners_;
        for (RoomsListener* l : snapshot)
            l->onConnectionLost("offline");
    }
    void addListener(RoomsListener& l) override {
        // Adding a listener twice keeps one entry, so it hears each loss once and a single removal
        // is enough.
        if (std::find(listeners_.begin(), listeners_.end(), &l) == listeners_.end()) listeners_.push_back(&l);
    }
    void removeListener(RoomsListener& l) override { std::erase(listeners_, &l); }
    RoomsState state() const override { return RoomsState::Disconnected; }
    bool awaitingEvents() const override { return failPending_; }
    bool inLobby() const override { return false; }
    const CurrentRoom* room() const override { return nullptr; }
    const WatchedMatch* watched() const override { return nullptr; }
    int localActor() const override { return 0; }
    bool holdsSeat() const override { return false; }
    const std::vector<RoomEvent>& roomEvents() const override { return noEvents_; }
    bool isMasterClient() const override { return false; }
    const std::vector<RoomListing>& roomList() const override { return noRooms_; }

private:
    bool failPending_ = false;
    // Not owned: a listener must be removed before it is destroyed, or poll() would call through a
    // dangling pointer.
    std::vector<RoomsListener*> listeners_;
    std::vector<RoomListing> noRooms_;
    std::vector<RoomEvent> noEvents_;
};

} // namespace semailles::platform
