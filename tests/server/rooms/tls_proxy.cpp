/*
 * Accepts TLS connections on loopback, passes their decrypted bytes to a plain TCP port and sends
 * the replies back encrypted. The constructor makes the certificate, binds, queues the first
 * accept and only then starts the one thread that runs the handlers, so relays need no locks. An
 * accepted socket goes to a Relay, which handshakes, connects upstream, then runs one
 * read-and-write loop per direction.
 */
#include "tests/server/rooms/tls_proxy.h"

#include "tests/server/rooms/child_process.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/write.hpp>

#include <array>
#include <memory>
#include <stdexcept>

namespace semailles::rooms_test {

namespace net = boost::asio;
using tcp = net::ip::tcp;

namespace {

// One client: the TLS side and the plain side, each read and written to the other.
class Relay : public std::enable_shared_from_this<Relay> {
public:
    Relay(tcp::socket client, net::ssl::context& tls, net::io_context& ioc)
        : client_(std::move(client), tls), upstream_(ioc) {}

    void start(unsigned short upstreamPort) {
        // Pending handlers hold self and nothing else owns the Relay, so it is freed with its last
        // handler. A failed handshake or connect queues nothing more, which closes both sockets.
        auto self = shared_from_this();
        client_.async_handshake(net::ssl::stream_base::server, [self,
                                                                upstreamPort](boost::system::error_code ec) {
            if (ec) return;
            self->upstream_.async_connect({net::ip::make_address("127.0.0.1"), upstreamPort},
                                          [self](boost::system::error_code e) {
                                              if (e) return;
                                              self->pump(self->client_, self->upstream_, self->fromClient_);
                                              self->pump(self->upstream_, self->client_, self->fromUpstream_);
                                          });
        });
    }

private:
    // One buffer is enough per direction because the next read starts only after async_write has
    // sent all n bytes: 100 bytes read are 100 written before reuse.
    template <class From, class To> void pump(From& from, To& to, std::array<char, 8192>& buffer) {
        auto self = shared_from_this();
        from.async_read_some(
            net::buffer(buffer), [self, &from, &to, &buffer](boost::system::error_code ec, std::size_t n) {
                if (ec) return self->stop();
                net::async_write(to, net::buffer(buffer.data(), n),
                                 [self, &from, &to, &buffer](boost::system::error_code e, std::size_t) {
                                     if (e) return self->stop();
                                     self->pump(from, to, buffer);
                                 });
            });
    }
    // Closing both sockets makes the other direction's pending operation fail, so it lets go of
    // self too. It may call stop again, and the error_code overloads keep that second close from
    // throwing.
    void stop() {
        boost::system::error_code ignored;
        client_.lowest_layer().close(ignored);
        upstream_.close(ignored);
    }

    net::ssl::stream<tcp::socket> client_;
    tcp::socket upstream_;
    std::array<char, 8192> fromClient_{}, fromUpstream_{};
};

} // namespace

TlsProxy::TlsProxy(const std::string& folder, unsigned short upstreamPort)
    : certificate_(folder + "/cert.pem"), upstream_(upstreamPort), tls_(net::ssl::context::tls_server),
      acceptor_(ioc_) {
    std::string key = folder + "/key.pem";
    ChildProcess openssl({"/usr/bin/openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt",
                          "ec_paramgen_curve:prime256v1", "-nodes", "-days", "1", "-subj", "/CN=localhost",
                          "-addext", "subjectAltName=DNS:localhost", "-keyout", key, "-out", certificate_});
    if (openssl.wait(std::chrono::seconds(20)) != 0)
        throw std::runtime_error("openssl could not make a certificate");
    tls_.use_certificate_chain_file(certificate_);
    tls_.use_private_key_file(key, net::ssl::context::pem);
    tcp::endpoint endpoint(net::ip::make_address("127.0.0.1"), 0);
    acceptor_.open(endpoint.protocol());
    acceptor_.bind(endpoint);
    acceptor_.listen();
    port_ = acceptor_.local_endpoint().port();
    // run() returns as soon as it has no work, so an accept must be pending before the thread
    // starts.
    accept();
    thread_ = std::thread([this] { ioc_.run(); });
}

TlsProxy::~TlsProxy() {
    // The pending accept would keep run() going, so join would hang without this stop.
    ioc_.stop();
    thread_.join();
}

void TlsProxy::accept() {
    acceptor_.async_accept([this](boost::system::error_code ec, tcp::socket socket) {
        if (ec) return;
        std::make_shared<Relay>(std::move(socket), tls_, ioc_)->start(upstream_);
        accept();
    });
}

} // namespace semailles::rooms_test
