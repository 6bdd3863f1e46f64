// The backend's form decoder, on any request body.
#include "server/backend/form.h"

#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    std::string error;
    if (auto form = semailles::backend::Form::decode(body, error)) {
        // Every decoded value must be text the stores can take.
        for (std::string_view name : {"methode", "pseudo", "mdp", "numero", ""})
            if (const std::string* value = form->find(name);
                value && !semailles::backend::isValidUtf8(*value))
                __builtin_trap();
    }
    semailles::backend::isValidUtf8(body);
    return 0;
}
