#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>

#include <string>
#include <thread>

namespace semailles::rooms_test {

// A TLS front for a plain TCP service on loopback, as a proxy in front of semailles-rooms would
// be: it ends TLS with a certificate made for "localhost" and relays the bytes both ways.
class TlsProxy {
public:
    // Makes a throwaway certificate in `folder` (with the openssl tool) and listens on a free port.
    TlsProxy(const std::string& folder, unsigned short upstreamPort);
    ~TlsProxy();
    TlsProxy(const TlsProxy&) = delete;
    TlsProxy& operator=(const TlsProxy&) = delete;

    unsigned short port() const { return port_; }
    // The certificate a client must trust to accept this proxy.
    const std::string& certificate() const { return certificate_; }

private:
    void accept();

    std::string certificate_;
    unsigned short upstream_;
    boost::asio::io_context ioc_;
    boost::asio::ssl::context tls_;
    boost::asio::ip::tcp::acceptor acceptor_;
    unsigned short port_ = 0;
    std::thread thread_;
};

} // namespace semailles::rooms_test
