/*
 * Flips a state on each click; setIsOn stores it before calling listeners, and setting the same
 * state again is silent.
 */
#pragma once

#include "platform/engine/ui/selectable.h"

namespace semailles::platform {

class Toggle : public Selectable {
public:
    bool isOn = false;
    Signal<bool> onValueChanged;

    void setIsOn(bool on) {
        if (on == isOn) return;
        isOn = on;
        onValueChanged.invoke(isOn);
    }
    void onClick() override { setIsOn(!isOn); }
};

} // namespace semailles::platform
