#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

namespace semailles::service {

// Counts open connections per peer address, so that one address cannot take every socket.
class AddressLimit {
  public:
    explicit AddressLimit(int perAddress) : perAddress_(perAddress) {}

    // Held for as long as the connection is open; gives its place back when destroyed.
    class Slot {
      public:
        Slot(AddressLimit& limit, std::string address) : limit_(limit), address_(std::move(address)) {}
        ~Slot() { limit_.release(address_); }
        Slot(const Slot&) = delete;
        Slot& operator=(const Slot&) = delete;

      private:
        AddressLimit& limit_;
        std::string address_;
    };

    // nullptr when the address already has its share of connections.
    std::unique_ptr<Slot> acquire(const std::string& address);
    // Connections open now, from every address.
    int open();

  private:
    void release(const std::string& address);

    int perAddress_;
    std::mutex mutex_;
    std::unordered_map<std::string, int> open_;
    int total_ = 0;
};

} // namespace semailles::service
