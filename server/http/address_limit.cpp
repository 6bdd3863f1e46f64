/*
 * Keeps a count of open connections per peer address under one mutex; acquire() adds to it and a
 * Slot's destructor takes away.
 */
#include "server/http/address_limit.h"

namespace semailles::service {

std::unique_ptr<AddressLimit::Slot> AddressLimit::acquire(const std::string& address) {
    {
        std::lock_guard lock(mutex_);
        int& open = open_[address];
        if (open >= perAddress_) return nullptr;
        ++open;
        ++total_;
    }
    return std::make_unique<Slot>(*this, address);
}

void AddressLimit::release(const std::string& address) {
    std::lock_guard lock(mutex_);
    auto it = open_.find(address);
    if (it == open_.end()) return;
    --total_;
    // Erasing at zero keeps the map to addresses with connections open.
    if (--it->second <= 0) open_.erase(it);
}

int AddressLimit::open() {
    std::lock_guard lock(mutex_);
    return total_;
}

} // namespace semailles::service
