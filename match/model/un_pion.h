#pragma once

#include "platform/engine/component.h"

namespace semailles::match {

// A seed of the pool.
class UnPion : public platform::Component {
public:
    bool isInitialiser = false; // placed in a hole
};

} // namespace semailles::match
