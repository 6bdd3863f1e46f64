// Load tool for semailles-rooms: ROOMS rooms of two players on loopback, each room playing moves back
// and forth (one move every INTERVAL ms, the other player answering), for SECONDS seconds. Reports
// the relay latency (sender to receiver through the server) and the CPU the server used.
//
//   rooms_load [--rooms 1000] [--seconds 10] [--interval-ms 50] [--threads 2] [--server-threads 2]
//              [--server PATH] [--redis URL [--freeze-redis-pid PID] [--freeze-seconds 5]]
//
// With --redis the server runs as a node of that Redis directory. With --freeze-redis-pid the Redis
// process is stopped (SIGSTOP) one second into the measured run for --freeze-seconds, and the
// moves sent while it was frozen are reported apart.

#include "board/room_protocol.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <deque>
#include <fcntl.h>
#include <fstream>
#include <iostream>
#include <mutex>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

// Runs the room server as a child process, learns its port from the first line of its stdout, and
// drives it with pairs of players. A small pool of threads runs all the connections on one
// io_context; each player is a chain of callbacks on its own strand, going from connect to
// handshake, join and a read loop whose messages trigger the next sends. A move carries its
// sender's clock reading, and since both players live in this process the receiver can subtract it
// from its own. Players and main share one Results: main switches measuring and stopping, players
// add latencies and counts, and main reads the lists once the pool is joined.
extern char** environ;

namespace net = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = net::ip::tcp;
using nlohmann::json;
using Clock = std::chrono::steady_clock;

namespace {

struct Settings {
    int rooms = 1000;
    int seconds = 10;
    int intervalMs = 50;
    int threads = 2;
    int serverThreads = 2;
    // Defaults to the path the build passes in; --server replaces it.
    std::string server = SEMAILLES_ROOMS_EXE;
    // Empty means the server is started without --redis.
    std::string redis;
    // 0 means no freeze; parse accepts another value only together with --redis.
    pid_t freezePid = 0;
    int freezeSeconds = 5;
};

std::int64_t nowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
}

// The mutex guards the two lists, which every pool thread may append to. The atomics are read and
// written without it.
struct Results {
    std::mutex mutex;
    std::vector<std::int64_t> latenciesNs;
    std::vector<std::int64_t> frozenLatenciesNs; // moves sent while Redis was frozen
    // Both 0 before a freeze; a set start with an end still 0 means the freeze is going on.
    std::atomic<std::int64_t> frozenFromNs{0}, frozenToNs{0};
    std::atomic<bool> measuring{false};
    std::atomic<bool> stopping{false};
    std::atomic<int> paired{0};
    std::atomic<int> failed{0};
    void record(std::int64_t sentNs) {
        // Decided by arrival, so a move sent during the warm-up that arrives in the measured run
        // still counts.
        if (!measuring) return;
        // Taken before the lock, so that waiting for other players' records does not count as
        // latency.
        std::int64_t ns = nowNs() - sentNs;
        std::lock_guard lock(mutex);
        latenciesNs.push_back(ns);
        std::int64_t from = frozenFromNs, to = frozenToNs;
        // Decided by sending time, start included and end excluded, and the move stays in
        // latenciesNs too. With a start of 100 and an end still 0, a move sent at 150 counts as
        // frozen; once the end is 200, one sent at 200 does not.
        if (from != 0 && sentNs >= from && (to == 0 || sentNs < to)) frozenLatenciesNs.push_back(ns);
    }
};

// Every pending callback holds a shared_ptr to its player, so a player must be made with
// make_shared before start is called. The timer uses the stream's strand, so callbacks of one
// player never overlap and its queue and flags need no lock.
class Player : public std::enable_shared_from_this<Player> {
public:
    Player(net::io_context& ioc, Results& results, int room, bool red, int intervalMs)
        : ws_(net::make_strand(ioc)), timer_(ws_.get_executor()), results_(results), room_(room), red_(red),
          interval_(intervalMs) {}

    void start(const tcp::endpoint& endpoint) {
        beast::get_lowest_layer(ws_).async_connect(endpoint, [self =
                                                                  shared_from_this()](beast::error_code ec) {
            if (ec) return self->fail();
            // Nagle's algorithm could hold small frames back and add to the measured latency.
            beast::get_lowest_layer(self->ws_).socket().set_option(tcp::no_delay(true), ec);
            self->ws_.async_handshake("127.0.0.1", "/", [self](beast::error_code e) {
                if (e) return self->fail();
                std::string user = (self->red_ ? "r" : "b") + std::to_string(self->room_);
                self->send(json{{"v", 1}, {"op", "hello"}, {"gameVersion", "0.1"}, {"userId", user}}.dump());
                // Both players of a pair name the same room. Either may get there first, so the
                // role comes from the actor number in the answer, not from red_.
                self->send(json{{"v", 1},
                                {"op", "joinOrCreate"},
                                {"name", "load" + std::to_string(self->room_)},
                                {"options", {{"maxPlayers", 2}}}}
                               .dump());
                self->read();
            });
        });
    }

    // Called from main's thread, hence the post to the strand. If a write is running, the close is
    // left to writeNext, so queued messages go out before the close frame.
    void stop() {
        net::post(ws_.get_executor(), [self = shared_from_this()] {
            self->timer_.cancel();
            if (!self->writing_)
                self->ws_.async_close(websocket::close_code::normal, [self](beast::error_code) {});
            else
                self->closeAfterWrites_ = true;
        });
    }

private:
    void read() {
        ws_.async_read(buffer_, [self = shared_from_this()](beast::error_code ec, std::size_t) {
            if (ec) return;
            self->onMessage(beast::buffers_to_string(self->buffer_.data()));
            // async_read appends to the buffer, so without this the next message would be parsed
            // together with the old one.
            self->buffer_.consume(self->buffer_.size());
            self->read();
        });
    }

    void onMessage(const std::string& text) {
        json m = json::parse(text, nullptr, false);
        const std::string op = m.value("op", "");
        // The room's first player makes the networked object; the second starts playing once it has it.
        if (op == "roomJoined") {
            actor_ = m.value("actor", 0);
            if (actor_ == 1)
                send(json{{"v", 1}, {"op", "instantiate"}, {"prefab", semailles::board::room::kGameManager}}.dump());
        } else if (op == "objectCreated") {
            // Both players keep the id, because each names the object in its own moves.
            viewId_ = m.value("viewId", 0);
            if (actor_ == 2) {
                // Only actor 2 counts, so a room adds one to paired and not two.
                results_.paired++;
                scheduleMove();
            }
        } else if (op == "rpc") {
            // The first argument is the nowNs() that the sender put in when it built the move.
            results_.record(m["args"][0].get<std::int64_t>());
            scheduleMove(); // answer after the think time, as the other player would
        } else if (op == "joinFailed" || op == "error") {
            fail();
        }
    }

    // The interval starts when the other player's move arrives, so relay time comes on top of it:
    // at 50 ms a room makes a little under 20 moves a second, and 1000 rooms a little under
    // 20,000.
    void scheduleMove() {
        if (results_.stopping) return;
        timer_.expires_after(interval_);
        timer_.async_wait([self = shared_from_this()](beast::error_code ec) {
            // Cancelling does not reach a timer whose callback is already queued, so the flag is
            // tested as well.
            if (ec || self->results_.stopping) return;
            // The clock is read before the message is queued, so any wait in this player's own
            // queue is part of the latency.
            self->send(json{{"v", 1},
                            {"op", "rpc"},
                            {"viewId", self->viewId_},
                            {"method", semailles::board::room::kTouchHole},
                            {"args", {nowNs()}}}
                           .dump());
        });
    }

    // Must run on the strand. Beast allows one async_write at a time on a stream, so a message
    // arriving during a write only joins the queue.
    void send(std::string text) {
        queue_.push_back(std::move(text));
        if (!writing_) writeNext();
    }

    void writeNext() {
        if (queue_.empty()) {
            writing_ = false;
            if (closeAfterWrites_)
                ws_.async_close(websocket::close_code::normal,
                                [self = shared_from_this()](beast::error_code) {});
            return;
        }
        writing_ = true;
        // The buffer only points at the string, so it stays at the front of the queue until the
        // write is done; push_back on a deque does not move existing elements.
        ws_.async_write(net::buffer(queue_.front()),
                        [self = shared_from_this()](beast::error_code ec, std::size_t) {
                            if (ec) return;
                            self->queue_.pop_front();
                            self->writeNext();
                        });
    }

    // One failure is enough to end main's wait for pairing, but the run goes on with the rooms
    // that did pair.
    void fail() { results_.failed++; }

    websocket::stream<beast::tcp_stream> ws_;
    net::steady_timer timer_;
    beast::flat_buffer buffer_;
    std::deque<std::string> queue_;
    bool writing_ = false, closeAfterWrites_ = false;
    Results& results_;
    int room_;
    bool red_;
    int viewId_ = 0;
    int actor_ = 0;
    std::chrono::milliseconds interval_;
};

// User plus system CPU seconds of a process, from /proc.
double cpuSeconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The process name, field 2, stands in parentheses and may itself hold spaces or parentheses.
    // Reading starts two characters after the last ')', which is field 3.
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    long utime = 0, stime = 0;
    // Fields 14 and 15 are user and system time in clock ticks: at 100 ticks a second, 250 and 50
    // make 3 seconds.
    for (int i = 3; fields >> field; ++i) {
        if (i == 14) utime = std::stol(field);
        if (i == 15) {
            stime = std::stol(field);
            break;
        }
    }
    return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// Covers all threads of this process, but not the server, which is a child.
double ownCpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

bool parse(int argc, char** argv, Settings& s) try {
    // Options come in name and value pairs. A last name without a value is not looked at here; the
    // odd argc test below rejects it.
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string a = argv[i], v = argv[i + 1];
        if (a == "--rooms")
            s.rooms = std::stoi(v);
        else if (a == "--seconds")
            s.seconds = std::stoi(v);
        else if (a == "--interval-ms")
            s.intervalMs = std::stoi(v);
        else if (a == "--threads")
            s.threads = std::stoi(v);
        else if (a == "--server-threads")
            s.serverThreads = std::stoi(v);
        else if (a == "--server")
            s.server = v;
        else if (a == "--redis")
            s.redis = v;
        else if (a == "--freeze-redis-pid")
            s.freezePid = std::stoi(v);
        else if (a == "--freeze-seconds")
            s.freezeSeconds = std::stoi(v);
        else
            return false;
    }
    // The pid must be positive because kill takes zero and negative values as process groups. The
    // freeze starts one second in and must end within the run, so the default 5 seconds need
    // --seconds of at least 6.
    return argc % 2 == 1 && s.rooms > 0 && s.seconds > 0 && s.seconds <= 600 && s.intervalMs > 0 &&
           s.threads > 0 && (s.freezePid == 0 || (!s.redis.empty() && s.freezePid > 0)) &&
           s.freezeSeconds > 0 && (s.freezePid == 0 || 1 + s.freezeSeconds <= s.seconds);
} catch (const std::exception&) {
    return false; // not a number
}

} // namespace

int main(int argc, char** argv) {
    Settings settings;
    if (!parse(argc, argv, settings)) {
        std::cerr << "usage: rooms_load [--rooms N] [--seconds S] [--interval-ms MS] [--threads N] "
                     "[--server-threads N] [--server PATH] [--redis URL [--freeze-redis-pid PID] "
                     "[--freeze-seconds S]]\n";
        return 2;
    }
    // Two sockets a player on each side: raise the open-file limit as far as allowed.
    rlimit files{};
    getrlimit(RLIMIT_NOFILE, &files);
    files.rlim_cur = files.rlim_max;
    setrlimit(RLIMIT_NOFILE, &files);
    // Writing to a closed peer then gives an error instead of ending the process. The server
    // inherits the ignored signal.
    std::signal(SIGPIPE, SIG_IGN);

    // The server, on a free port, with a message rate that a load of this shape stays under.
    int out[2];
    if (pipe(out) != 0) return 1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    // args keeps only pointers, so this string has to live until the spawn.
    std::string threads = std::to_string(settings.serverThreads);
    // The load has no backend: its players' user ids are taken on trust.
    std::vector<const char*> args{settings.server.c_str(), "--listen", "127.0.0.1:0", "--trust-user-ids",
                                  "--threads", threads.c_str()};
    if (!settings.redis.empty()) {
        args.push_back("--redis");
        args.push_back(settings.redis.c_str());
    }
    args.push_back(nullptr);
    pid_t server = 0;
    if (posix_spawn(&server, args[0], &actions, nullptr, const_cast<char**>(args.data()), environ) != 0) {
        std::cerr << "rooms_load: cannot start " << settings.server << "\n";
        return 1;
    }
    // With this end left open, the read below would never see end of file if the server died
    // before printing its line.
    close(out[1]);
    std::string line;
    // Blocks until the server has printed a whole line or closed its output.
    for (char c; read(out[0], &c, 1) == 1 && c != '\n';)
        line += c;
    if (line.rfind("listening on 127.0.0.1:", 0) != 0) {
        std::cerr << "rooms_load: the server did not start\n";
        return 1;
    }
    tcp::endpoint endpoint(net::ip::make_address("127.0.0.1"),
                           static_cast<unsigned short>(std::stoi(line.substr(line.rfind(':') + 1))));

    net::io_context ioc;
    // Keeps run() from returning while no player has started an operation yet.
    auto work = net::make_work_guard(ioc);
    std::vector<std::thread> pool;
    for (int i = 0; i < settings.threads; ++i)
        pool.emplace_back([&] { ioc.run(); });

    Results results;
    std::vector<std::shared_ptr<Player>> players;
    auto setupStart = Clock::now();
    for (int room = 0; room < settings.rooms; ++room) {
        for (bool red : {true, false}) {
            players.push_back(std::make_shared<Player>(ioc, results, room, red, settings.intervalMs));
            players.back()->start(endpoint);
        }
        // Connections in small batches, as players would arrive.
        if (room % 50 == 49) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    while (results.paired < settings.rooms && results.failed == 0 &&
           Clock::now() - setupStart < std::chrono::seconds(60))
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    double setupSeconds = std::chrono::duration<double>(Clock::now() - setupStart).count();
    if (results.paired < settings.rooms) {
        std::cerr << "rooms_load: only " << results.paired << " of " << settings.rooms << " rooms paired ("
                  << results.failed << " failures)\n";
    }

    // A second of warm-up, then the measured run.
    std::this_thread::sleep_for(std::chrono::seconds(1));
    // Read after the warm-up, so that connecting and pairing are not charged to the run.
    double serverCpu0 = cpuSeconds(server), ownCpu0 = ownCpuSeconds();
    results.measuring = true;
    auto start = Clock::now();
    if (settings.freezePid != 0) {
        std::this_thread::sleep_for(std::chrono::seconds(1));
        kill(settings.freezePid, SIGSTOP);
        // Noted after the stop and, below, before the continue, so the window lies wholly between
        // the two signals.
        results.frozenFromNs = nowNs();
        std::this_thread::sleep_for(std::chrono::seconds(settings.freezeSeconds));
        results.frozenToNs = nowNs();
        kill(settings.freezePid, SIGCONT);
    }
    // Counted from the start, so a freeze is part of the run: of 10 seconds, a 5 second freeze
    // leaves 4 after it.
    std::this_thread::sleep_until(start + std::chrono::seconds(settings.seconds));
    results.measuring = false;
    double wall = std::chrono::duration<double>(Clock::now() - start).count();
    double serverCpu = cpuSeconds(server) - serverCpu0, ownCpu = ownCpuSeconds() - ownCpu0;
    // Set before the players are stopped, so that a move arriving meanwhile schedules no answer.
    results.stopping = true;

    for (auto& p : players)
        p->stop();
    // Leaves time for the closing handshakes; ioc.stop() then abandons whatever is still pending.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    work.reset();
    ioc.stop();
    for (auto& t : pool)
        t.join();
    kill(server, SIGTERM);
    int status = 0;
    waitpid(server, &status, 0);

    auto& l = results.latenciesNs;
    std::sort(l.begin(), l.end());
    // Expects a sorted list and turns nanoseconds into microseconds. With 3 values, 0.5 gives 1.5,
    // cut to index 1, the middle one; the min keeps the index inside the list.
    auto pctOf = [](const std::vector<std::int64_t>& v, double p) {
        return v.empty() ? 0.0 : v[std::min(v.size() - 1, static_cast<std::size_t>(p * v.size()))] / 1000.0;
    };
    auto pct = [&](double p) { return pctOf(l, p); };
    std::printf("rooms=%d players=%d paired=%d setup=%.2fs seconds=%.1f interval=%dms\n", settings.rooms,
                2 * settings.rooms, results.paired.load(), setupSeconds, wall, settings.intervalMs);
    std::printf("moves=%zu moves_per_second=%.0f\n", l.size(), l.size() / wall);
    std::printf("relay_latency_us p50=%.0f p90=%.0f p99=%.0f p99.9=%.0f max=%.0f\n", pct(0.5), pct(0.9),
                pct(0.99), pct(0.999), l.empty() ? 0.0 : l.back() / 1000.0);
    if (settings.freezePid != 0) {
        auto& f = results.frozenLatenciesNs;
        std::sort(f.begin(), f.end());
        std::printf("redis_frozen=%ds moves_while_frozen=%zu relay_latency_us p50=%.0f p99=%.0f max=%.0f\n",
                    settings.freezeSeconds, f.size(), pctOf(f, 0.5), pctOf(f, 0.99),
                    f.empty() ? 0.0 : f.back() / 1000.0);
    }
    // CPU time over wall time, so several busy threads can pass 100: 15 CPU seconds in 10 seconds
    // print 150%.
    std::printf("server_cpu=%.2fs (%.0f%% of one core, %d threads) load_tool_cpu=%.2fs\n", serverCpu,
                100 * serverCpu / wall, settings.serverThreads, ownCpu);
    // A server ended by a signal shows as 128 plus its number, 143 for SIGTERM.
    std::printf("server_exit=%d\n", WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
    return results.paired == settings.rooms ? 0 : 1;
}
