#include "platform/audio/quiet_alsa.h"

#include <alsa/asoundlib.h>

namespace semailles::platform {

namespace {

void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

} // namespace

QuietAlsa::QuietAlsa() { snd_lib_error_set_handler(ignoreAlsaError); }

// Back to ALSA's default handler.
QuietAlsa::~QuietAlsa() { snd_lib_error_set_handler(nullptr); }

} // namespace semailles::platform
