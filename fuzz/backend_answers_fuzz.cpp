// The game's readers of the backend's answers, on any body.
#include "online/backend_answers.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace semailles::online;
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    readPlayerRecord(body);
    // An accepted answer must hold exactly kZoneRecordCount records, and an accepted team must be
    // Rouge or Bleu. The other readers' results aren't checked: those calls are there to show that
    // no body makes them crash.
    if (auto zones = readZoneRecords(body); zones.ok() && zones->size() != kZoneRecordCount) __builtin_trap();
    readIdList(body);
    readSubscriptionList(body);
    if (auto team = readTeam(body); team.ok() && team.value() != "Rouge" && team.value() != "Bleu")
        __builtin_trap();
    readBestPlayer(body);
    answerContains(body, "True");
    return 0;
}
