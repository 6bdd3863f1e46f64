// Answers "True" to every POST with cpp-httplib, one thread per connection: the stack the backend
// used to be served from.
//   bench_hello_httplib PORT THREADS
#include <httplib.h>

#include <cstdlib>
#include <iostream>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: bench_hello_httplib PORT THREADS\n";
        return 2;
    }
    httplib::Server server;
    std::size_t threads = std::strtoul(argv[2], nullptr, 10);
    server.new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
    server.set_keep_alive_max_count(10'000);
    server.set_tcp_nodelay(true);
    server.Post("/connectunity/joueur.php", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("True", "text/plain; charset=utf-8");
    });
    int port = std::atoi(argv[1]);
    if (port == 0)
        port = server.bind_to_any_port("127.0.0.1");
    else if (!server.bind_to_port("127.0.0.1", port))
        return 1;
    if (port <= 0) return 1;
    std::clog << "hello listening on 127.0.0.1:" << port << std::endl;
    server.listen_after_bind();
}
