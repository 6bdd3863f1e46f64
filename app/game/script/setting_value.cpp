/*
 * Turns stored settings into text and text into stored settings, picking the store's getter or
 * setter by type.
 */
#include "app/game/script/setting_value.h"

#include "platform/services/settings_store.h"

#include <charconv>
#include <cstdio>

namespace semailles::app {

std::string settingValue(const platform::SettingsStore& store, std::string_view key) {
    std::string text = store.getString(key);
    if (!text.empty()) return text;
    const float real = store.getFloat(key);
    const std::int32_t whole = store.getInt(key);
    // 0.5 differs from any integer and prints as "0.5"; 3.0 beside an integer reading of 3 prints
    // as "3". When nothing is held, the result is the integer reading.
    if (real != 0 && real != static_cast<float>(whole)) {
        char shown[32];
        std::snprintf(shown, sizeof shown, "%g", static_cast<double>(real));
        return shown;
    }
    return std::to_string(whole);
}

void storeSetting(platform::SettingsStore& store, std::string_view key, command::ValueType type,
                  const std::string& value) {
    switch (type) {
    case command::ValueType::Int: {
        // from_chars leaves the number untouched when it cannot convert, hence the starting zero.
        std::int32_t n = 0;
        std::from_chars(value.data(), value.data() + value.size(), n);
        store.setInt(key, n);
        break;
    }
    case command::ValueType::Float: {
        float f = 0;
        // from_chars ignores the locale: the decimal sign is a point everywhere.
        std::from_chars(value.data(), value.data() + value.size(), f);
        store.setFloat(key, f);
        break;
    }
    case command::ValueType::Text:
        store.setString(key, value);
        break;
    }
}

} // namespace semailles::app
