// The directory thread in front of a Redis that can be frozen at will: the caller never waits on
// it past the bound, and what was lost while it was away is sent again.
#include "server/rooms/cached_directory.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <map>
#include <mutex>

namespace semailles::rooms {
namespace {

using namespace std::chrono_literals;

// Redis as a map, with a switch that holds every call until thawed, as a stopped process does.
class FreezableRemote final : public RemoteDirectory {
public:
    const std::string& node() const override { return node_; }
    bool answered() const override { return answered_; }

    void keepAlive() override { enter([&] { ++keepAlives; }); }
    void publish(const RoomSummary& room) override { enter([&] { rooms[room.name] = room; }); }
    void withdraw(const std::string&, const std::string& name) override {
        enter([&] {
            if (auto it = rooms.find(name); it != rooms.end() && it->second.node == node_) rooms.erase(it);
        });
    }
    std::optional<RoomSummary> claim(const RoomSummary& room) override {
        std::optional<RoomSummary> holder;
        bool reached = enter([&] {
            if (auto it = rooms.find(room.name); it != rooms.end() && it->second.node != node_)
                holder = it->second;
            else
                rooms[room.name] = room;
        });
        return reached ? holder : room;
    }
    std::optional<RoomSummary> find(const std::string&, const std::string& name) override {
        std::optional<RoomSummary> found;
        enter([&] {
            if (auto it = rooms.find(name); it != rooms.end()) found = it->second;
        });
        return found;
    }
    std::vector<RoomSummary> list(const std::string&) override {
        std::vector<RoomSummary> all;
        enter([&] {
            for (const auto& [name, room] : rooms)
                all.push_back(room);
        });
        return all;
    }
    void setPresence(const std::string& userId, const std::string& room) override {
        enter([&] { online[userId] = room; });
    }
    void clearPresence(const std::string& userId) override { enter([&] { online.erase(userId); }); }
    std::vector<std::optional<std::string>> presence(const std::vector<std::string>& userIds) override {
        std::vector<std::optional<std::string>> where(userIds.size());
        enter([&] {
            for (std::size_t i = 0; i < userIds.size(); ++i)
                if (auto it = online.find(userIds[i]); it != online.end()) where[i] = it->second;
        });
        return where;
    }

    void freeze() {
        std::lock_guard lock(mutex_);
        frozen_ = true;
    }
    // Lets the held calls go, answered (Redis was only slow) or not (the connection timed out).
    void thaw(bool answerHeldCalls) {
        std::lock_guard lock(mutex_);
        frozen_ = false;
        answerHeld_ = answerHeldCalls;
        changed_.notify_all();
    }
    // Waits for the directory thread, which runs on its own; false after a generous bound. The
    // condition is looked at with the fake's state locked, and again every few milliseconds, as
    // the directory's own state changes after the fake's.
    bool waitFor(const std::function<bool()>& condition) {
        std::unique_lock lock(mutex_);
        for (auto end = std::chrono::steady_clock::now() + 5s; std::chrono::steady_clock::now() < end;)
            if (changed_.wait_for(lock, 5ms, condition)) return true;
        return false;
    }
    // For waitFor's conditions: a call is held by the freeze.
    bool holding() const { return held_ > 0; }

    std::map<std::string, RoomSummary> rooms;
    std::map<std::string, std::string> online;
    int keepAlives = 0;

private:
    bool enter(const std::function<void()>& change) {
        std::unique_lock lock(mutex_);
        bool wasFrozen = frozen_;
        ++held_;
        changed_.notify_all();
        changed_.wait(lock, [&] { return !frozen_; });
        --held_;
        answered_ = !wasFrozen || answerHeld_;
        if (answered_) change();
        changed_.notify_all();
        return answered_;
    }

    const std::string node_ = "ws://here";
    std::mutex mutex_;
    std::condition_variable changed_;
    bool frozen_ = false, answerHeld_ = false, answered_ = true;
    int held_ = 0;
};

RoomSummary room(const std::string& name, const std::string& node) {
    RoomSummary r;
    r.name = name;
    r.gameVersion = "0.1";
    r.node = node;
    return r;
}

class CachedDirectoryTest : public ::testing::Test {
protected:
    CachedDirectoryTest() {
        auto owned = std::make_unique<FreezableRemote>();
        remote = owned.get();
        directory = std::make_unique<CachedDirectory>(std::move(owned), CachedDirectory::Timing{20ms, 20ms});
    }
    ~CachedDirectoryTest() override { remote->thaw(false); }

    FreezableRemote* remote;
    std::unique_ptr<CachedDirectory> directory;
};

TEST_F(CachedDirectoryTest, AFrozenRedisCutsTheNodeOffInsteadOfHoldingItsCallers) {
    remote->rooms["ailleurs"] = room("ailleurs", "ws://there");
    ASSERT_EQ(directory->list("0.1").size(), 1u); // the last list seen
    directory->setPresence("moi", "");
    remote->freeze();
    directory->keepAlive();
    ASSERT_TRUE(remote->waitFor([&] { return remote->holding(); }));

    // Writes never wait; the first question waits its bound, and none waits after it.
    directory->publish(room("ici", "ws://here"));
    directory->setPresence("moi", "ici");
    auto refused = directory->claim(room("neuve", "ws://here"));
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->node, "ws://here");
    EXPECT_TRUE(directory->cutOff());
    EXPECT_TRUE(directory->claim(room("autre", "ws://here")));
    ASSERT_EQ(directory->list("0.1").size(), 1u);
    EXPECT_EQ(directory->find("0.1", "ailleurs")->node, "ws://there");
    EXPECT_FALSE(directory->find("0.1", "inconnue"));
    auto where = directory->presence({"moi", "ami"});
    EXPECT_EQ(where[0], std::optional<std::string>("ici"));
    EXPECT_EQ(where[1], std::nullopt);

    // Redis is back: what was noted meanwhile reaches it, and questions wait for it again.
    remote->thaw(false);
    ASSERT_TRUE(remote->waitFor([&] { return remote->rooms.count("ici") && remote->online["moi"] == "ici"; }));
    ASSERT_TRUE(remote->waitFor([&] { return !directory->cutOff(); }));
    EXPECT_FALSE(directory->claim(room("neuve", "ws://here")));
    EXPECT_EQ(directory->presence({"moi"})[0], std::optional<std::string>("ici"));
    EXPECT_GT(directory->failures(), 0u);
}

TEST_F(CachedDirectoryTest, ARestartedRedisIsToldTheNodesWholeStateAgain) {
    directory->publish(room("gardee", "ws://here"));
    directory->publish(room("partie", "ws://here"));
    directory->withdraw("0.1", "partie");
    directory->setPresence("joueur", "gardee");
    ASSERT_TRUE(remote->waitFor([&] { return remote->online.count("joueur") == 1; }));
    EXPECT_EQ(remote->rooms.count("partie"), 0u);

    // Redis loses everything and is unreachable for a moment.
    remote->freeze();
    directory->keepAlive();
    ASSERT_TRUE(remote->waitFor([&] { return remote->holding(); }));
    remote->rooms.clear();
    remote->online.clear();
    remote->thaw(false);
    ASSERT_TRUE(remote->waitFor([&] { return remote->rooms.count("gardee") && remote->online.count("joueur"); }));
    EXPECT_EQ(remote->rooms.count("partie"), 0u);
    EXPECT_EQ(remote->online["joueur"], "gardee");
}

TEST_F(CachedDirectoryTest, AClaimItsCallerGaveUpOnDoesNotKeepTheName) {
    remote->freeze();
    std::thread slow([&] { EXPECT_TRUE(directory->claim(room("tardive", "ws://here"))); });
    ASSERT_TRUE(remote->waitFor([&] { return remote->holding(); }));
    slow.join(); // refused at its bound, while Redis still holds the call
    remote->thaw(true);
    ASSERT_TRUE(remote->waitFor([&] { return !directory->cutOff(); }));
    ASSERT_TRUE(remote->waitFor([&] { return remote->rooms.count("tardive") == 0; }));
    EXPECT_FALSE(directory->claim(room("tardive", "ws://here")));
    EXPECT_EQ(remote->rooms.count("tardive"), 1u);
}

} // namespace
} // namespace semailles::rooms
