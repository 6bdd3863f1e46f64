/*
 * Passes a click on to the listeners registered in onClickHandlers.
 */
#pragma once

#include "platform/engine/ui/selectable.h"

namespace semailles::platform {

class Button : public Selectable {
public:
    Signal<> onClickHandlers;
    void onClick() override { onClickHandlers.invoke(); }
};

} // namespace semailles::platform
