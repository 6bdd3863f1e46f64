/*
 * Shares room lists and player presence between nodes through Redis. Records are JSON values in
 * hashes, each naming the node that wrote it, while every node keeps a short-lived key of its own
 * alive. Readers fetch the records first and then ask which of their nodes still live, so what a
 * crashed node left behind is ignored without any cleanup. Writes that depend on who holds a
 * record run as Lua scripts, which Redis executes atomically, so two nodes cannot both win one
 * name. Each call blocks on a single connection, which is reopened when it breaks.
 */
#include "server/rooms/redis_directory.h"

#include <hiredis/hiredis.h>

#include <charconv>
#include <map>
#include <set>
#include <stdexcept>

namespace semailles::rooms {

namespace {

// Three kinds of key share this prefix: "node:" plus a node's address, which expires; "list:" plus
// a game version, a hash from room name to record; and "presence", one hash from user id to node
// and room.
const std::string kPrefix = "semailles:rooms:";
constexpr int kNodeLifetimeSeconds = 5; // a node that stops refreshing its key is dead after this

// A unique_ptr does not call its deleter on null, so a failed command needs no special case.
struct ReplyFree {
    void operator()(redisReply* r) const { freeReplyObject(r); }
};
using Reply = std::unique_ptr<redisReply, ReplyFree>;

struct Address {
    std::string host;
    int port = 6379;
    int db = 0;
};

Address parseUrl(const std::string& url) {
    const std::string scheme = "redis://";
    if (url.rfind(scheme, 0) != 0) throw std::runtime_error("a Redis URL starts with redis://");
    std::string rest = url.substr(scheme.size());
    Address a;
    if (auto slash = rest.find('/'); slash != std::string::npos) {
        std::string db = rest.substr(slash + 1);
        rest = rest.substr(0, slash);
        if (!db.empty() && std::from_chars(db.data(), db.data() + db.size(), a.db).ec != std::errc())
            throw std::runtime_error("bad database number in " + url);
    }
    auto colon = rest.rfind(':');
    a.host = rest.substr(0, colon);
    if (colon != std::string::npos) {
        std::string port = rest.substr(colon + 1);
        if (std::from_chars(port.data(), port.data() + port.size(), a.port).ec != std::errc())
            throw std::runtime_error("bad port in " + url);
    }
    if (a.host.empty()) throw std::runtime_error("no host in " + url);
    return a;
}

// Takes a room name for a node unless a live node holds it; answers the holder's record.
const char* kClaimScript = R"(
local current = redis.call('HGET', KEYS[1], ARGV[1])
if current then
  local holder = cjson.decode(current).node
  if holder ~= ARGV[3] and redis.call('EXISTS', ARGV[4] .. holder) == 1 then return current end
end
redis.call('HSET', KEYS[1], ARGV[1], ARGV[2])
return false
)";

// Deletes a record only while this node holds it: a room taken over, or a player who moved to
// another node, stays as the other node wrote it.
const char* kForgetScript = R"(
local current = redis.call('HGET', KEYS[1], ARGV[1])
if current and cjson.decode(current).node == ARGV[2] then redis.call('HDEL', KEYS[1], ARGV[1]) end
return false
)";

// Owns one hiredis context, which is not made for use by several threads at once, and takes no
// lock: callers must take turns. The constructor throws when Redis cannot be reached, but later
// failures throw nothing and give empty results, with `answered` telling them from a true absence.
class RedisDirectory final : public RemoteDirectory {
public:
    RedisDirectory(Address address, std::string node) : address_(std::move(address)), node_(std::move(node)) {
        if (!connect())
            throw std::runtime_error("cannot reach Redis at " + address_.host + ":" +
                                     std::to_string(address_.port));
    }
    ~RedisDirectory() override {
        if (context_) redisFree(context_);
    }

    const std::string& node() const override { return node_; }
    bool answered() const override { return answered_; }

    void keepAlive() override {
        // Each call starts the five seconds again, so this must be called more often than that or
        // other nodes will treat this node's rooms and players as gone.
        command({"SET", nodeKey(node_), "1", "EX", std::to_string(kNodeLifetimeSeconds)});
    }

    void publish(const RoomSummary& room) override {
        // Overwrites whatever record is there without looking at its node; `claim` is the call
        // that checks the holder first.
        command({"HSET", roomsKey(room.gameVersion), room.name, toJson(room).dump()});
    }

    void withdraw(const std::string& gameVersion, const std::string& name) override {
        command({"EVAL", kForgetScript, "1", roomsKey(gameVersion), name, node_});
    }

    std::optional<RoomSummary> claim(const RoomSummary& room) override {
        Reply r = command({"EVAL", kClaimScript, "1", roomsKey(room.gameVersion), room.name,
                           toJson(room).dump(), node_, kPrefix + "node:"});
        if (!r) return room; // no Redis: the name cannot be taken safely
        // Lua's false arrives as a nil reply and means the name is now this node's. A string is
        // the record of the live node that holds it. If that node's key has expired, the script
        // overwrites its record and the claim succeeds.
        if (r->type != REDIS_REPLY_STRING) return std::nullopt;
        return parse(std::string(r->str, r->len));
    }

    std::optional<RoomSummary> find(const std::string& gameVersion, const std::string& name) override {
        Reply r = command({"HGET", roomsKey(gameVersion), name});
        if (!r || r->type != REDIS_REPLY_STRING) return std::nullopt;
        auto room = parse(std::string(r->str, r->len));
        // A record whose node is dead counts as no room, though it stays in the hash until it is
        // overwritten.
        if (!room || !alive({room->node}).count(room->node)) return std::nullopt;
        return room;
    }

    std::vector<RoomSummary> list(const std::string& gameVersion) override {
        std::vector<RoomSummary> rooms;
        Reply r = command({"HGETALL", roomsKey(gameVersion)});
        if (!r || r->type != REDIS_REPLY_ARRAY) return rooms;
        std::set<std::string> nodes;
        // HGETALL answers names and values in turn, so the records are at the odd positions: two
        // rooms give four elements, read at 1 and 3.
        for (std::size_t i = 1; i < r->elements; i += 2)
            if (auto room = parse(std::string(r->element[i]->str, r->element[i]->len))) {
                nodes.insert(room->node);
                rooms.push_back(std::move(*room));
            }
        // One query covers all the nodes named, however many rooms they hold. If it fails, no node
        // counts as live and the list comes back empty.
        auto live = alive(nodes);
        std::erase_if(rooms, [&](const RoomSummary& room) { return !live.count(room.node); });
        return rooms;
    }

    void setPresence(const std::string& userId, const std::string& room) override {
        command(
            {"HSET", kPrefix + "presence", userId, nlohmann::json{{"node", node_}, {"room", room}}.dump()});
    }

    void clearPresence(const std::string& userId) override {
        command({"EVAL", kForgetScript, "1", kPrefix + "presence", userId, node_});
    }

    std::vector<std::optional<std::string>> presence(const std::vector<std::string>& userIds) override {
        std::vector<std::optional<std::string>> result(userIds.size());
        // HMGET with no fields is an error in Redis, which would wrongly look like a failed
        // connection.
        if (userIds.empty()) return result;
        std::vector<std::string> args{"HMGET", kPrefix + "presence"};
        args.insert(args.end(), userIds.begin(), userIds.end());
        Reply r = command(args);
        if (!r || r->type != REDIS_REPLY_ARRAY || r->elements != userIds.size()) return result;
        std::vector<std::pair<std::string, std::string>> found(userIds.size()); // node, room
        std::set<std::string> nodes;
        for (std::size_t i = 0; i < r->elements; ++i) {
            // Results keep the order of `userIds`. For three ids where the second has no record,
            // element 1 is nil, found[1] keeps its empty node and result[1] stays nullopt.
            if (r->element[i]->type != REDIS_REPLY_STRING) continue;
            auto j =
                nlohmann::json::parse(std::string(r->element[i]->str, r->element[i]->len), nullptr, false);
            if (!j.is_object() || !j.contains("node") || !j["node"].is_string() || !j["room"].is_string())
                continue;
            found[i] = {j["node"].get<std::string>(), j["room"].get<std::string>()};
            nodes.insert(found[i].first);
        }
        auto live = alive(nodes);
        for (std::size_t i = 0; i < found.size(); ++i)
            if (!found[i].first.empty() && live.count(found[i].first)) result[i] = found[i].second;
        return result;
    }

private:
    static std::string roomsKey(const std::string& gameVersion) { return kPrefix + "list:" + gameVersion; }
    static std::string nodeKey(const std::string& node) { return kPrefix + "node:" + node; }

    static std::optional<RoomSummary> parse(const std::string& text) {
        // The last argument makes broken text a discarded value instead of an exception, which
        // leaves summaryFromJson to reject it.
        auto j = nlohmann::json::parse(text, nullptr, false);
        try {
            return summaryFromJson(j);
        } catch (const nlohmann::json::exception&) {
            return std::nullopt; // a record this version cannot read is skipped, not fatal
        }
    }

    std::set<std::string> alive(const std::set<std::string>& nodes) {
        std::set<std::string> live;
        if (nodes.empty()) return live;
        std::vector<std::string> args{"MGET"};
        std::vector<std::string> order(nodes.begin(), nodes.end());
        for (const auto& n : order)
            args.push_back(nodeKey(n));
        Reply r = command(args);
        if (!r || r->type != REDIS_REPLY_ARRAY) return live;
        // MGET answers in the order of its keys, so position i belongs to order[i]. This node
        // counts itself as live even when its own key has expired, as after a pause in
        // `keepAlive`.
        for (std::size_t i = 0; i < r->elements && i < order.size(); ++i)
            if (r->element[i]->type == REDIS_REPLY_STRING || order[i] == node_) live.insert(order[i]);
        return live;
    }

    bool connect() {
        if (context_) redisFree(context_);
        // One second bounds the connection attempt and, set again below, each later read or write,
        // so a stalled Redis cannot hold the caller for long.
        timeval timeout{1, 0};
        context_ = redisConnectWithTimeout(address_.host.c_str(), address_.port, timeout);
        if (!context_ || context_->err) return false;
        redisSetTimeout(context_, timeout);
        if (address_.db != 0) {
            Reply r(static_cast<redisReply*>(redisCommand(context_, "SELECT %d", address_.db)));
            if (!r || r->type == REDIS_REPLY_ERROR) return false;
        }
        return true;
    }

    // nullptr when Redis cannot be reached even after one reconnection, or answers an error.
    Reply command(const std::vector<std::string>& args) {
        Reply r = tryTwice(args);
        // A nil reply counts as answered. The flag describes only the latest command, which for
        // `find` may be the query about the node and not the one about the room.
        answered_ = r != nullptr;
        return r;
    }

    Reply tryTwice(const std::vector<std::string>& args) {
        std::vector<const char*> argv;
        std::vector<std::size_t> lengths;
        for (const auto& a : args) {
            argv.push_back(a.data());
            lengths.push_back(a.size());
        }
        // A broken connection usually shows only when a command fails, so the second attempt
        // reconnects and sends it again. A command whose reply was lost may thus run twice, and
        // those used here bear it: a repeated claim finds this node as the holder and succeeds
        // again. An error reply is not retried.
        for (int attempt = 0; attempt < 2; ++attempt) {
            if (!context_ || context_->err) {
                if (!connect()) continue;
            }
            Reply r(static_cast<redisReply*>(
                redisCommandArgv(context_, static_cast<int>(argv.size()), argv.data(), lengths.data())));
            if (r) return r->type == REDIS_REPLY_ERROR ? nullptr : std::move(r);
        }
        return nullptr;
    }

    Address address_;
    std::string node_;
    redisContext* context_ = nullptr;
    bool answered_ = true;
};

} // namespace

// Throws on a bad URL or when the first connection fails, so a directory that is returned has
// reached Redis once.
std::unique_ptr<RemoteDirectory> connectRedisDirectory(const std::string& url, const std::string& node) {
    return std::make_unique<RedisDirectory>(parseUrl(url), node);
}

} // namespace semailles::rooms
