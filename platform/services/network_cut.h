#pragma once

namespace semailles::platform {

// A connection that scripted play may cut as a failing network would, and give back, to prove that a
// match survives a drop. The network clients implement it; a service inside the process need not.
class NetworkCut {
public:
    virtual ~NetworkCut() = default;
    // The connection closes at once, without a goodbye, and nothing is tried again until restore.
    virtual void cutNetwork() = 0;
    // The network is back: a connection the cut dropped opens again at once.
    virtual void restoreNetwork() = 0;
    virtual bool networkCut() const = 0;
};

} // namespace semailles::platform
