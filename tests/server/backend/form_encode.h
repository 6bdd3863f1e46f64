#pragma once

#include "online/form_builder.h"

#include <string>
#include <string_view>

namespace semailles::backend::testing {

// A form field's value, encoded as the game's client encodes it, for a body the test writes by hand.
inline std::string encode(std::string_view text) {
    return online::FormBuilder().add("v", text).body().substr(2); // past "v="
}

} // namespace semailles::backend::testing
