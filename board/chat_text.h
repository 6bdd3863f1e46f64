#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace semailles::board::room {

// A chat text as it may be shown: control and invisible characters (format, bidirectional and
// zero-width marks, variation selectors, tags) taken out, every run of white space one space, no space
// at either end. Bytes that are not UTF-8 are dropped. The room service and the game both clean with
// it, so a line reads the same on every screen and cannot hide or reorder what others see.
std::string cleanChatText(std::string_view utf8);

// The characters (code points) of a UTF-8 text.
std::size_t chatTextLength(std::string_view utf8);

// The text cut to at most `chars` characters, never inside one.
std::string cutChatText(std::string_view utf8, std::size_t chars);

} // namespace semailles::board::room
