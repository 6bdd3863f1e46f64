#pragma once

#include <string>
#include <string_view>

namespace semailles::backend {

// The per-account credential that login and creation hand to a device: the device sends it back
// with every operation that reads private data or changes something, instead of keeping the
// password. The store keeps only its hash; a credential is 256 random bits, so a fast hash is enough.
struct IssuedCredential {
    std::string text; // what the device keeps: "j-" and 64 hex digits
    std::string hash; // what the store keeps
};

IssuedCredential issueCredential();
// The stored form of a credential the device sent; empty when the text cannot be a credential.
std::string credentialHash(std::string_view text);

// A device's push id and the token that proves it, issued by the backend for its own delivery.
struct IssuedPushIds {
    std::string idonesignal; // "p-" and 32 hex digits
    std::string pushtoken;   // "t-" and 64 hex digits
    std::string tokenHash;   // what the store keeps
};

IssuedPushIds issuePushIds();
// Whether the text has the form of a push id issuePushIds() hands out.
bool isPushId(std::string_view text);
// The stored form of a push token; empty when the text cannot be one.
std::string pushTokenHash(std::string_view text);

// What the store keeps of a push token an account brings (the backend's own or another push
// service's): "h:" and its BLAKE2b hash in hex, so that a copy of the store proves no push id;
// empty for none.
std::string storedPushToken(std::string_view token);

// Credentials an account keeps at once (one per device it was opened on); older ones lapse.
inline constexpr int kCredentialsPerAccount = 8;

} // namespace semailles::backend
