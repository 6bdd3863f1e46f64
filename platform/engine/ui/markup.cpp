/*
 * Cuts a label into runs by scanning once and tracking how deeply the bold marks are nested;
 * plainText joins the same runs, so both agree on what is a mark.
 */
#include "platform/engine/ui/markup.h"

namespace semailles::platform {

std::vector<TextRun> parseMarkup(std::string_view text) {
    std::vector<TextRun> runs;
    int depth = 0;
    std::string current;
    // Must run before depth changes, as the collected text belongs to the old weight. Empty
    // stretches produce no run.
    auto flush = [&] {
        if (!current.empty()) runs.push_back({std::move(current), depth > 0});
        current.clear();
    };
    for (std::size_t i = 0; i < text.size();) {
        if (text.compare(i, 3, "<b>") == 0) {
            flush();
            ++depth;
            i += 3;
        } else if (text.compare(i, 4, "</b>") == 0) {
            flush();
            if (depth > 0) --depth;
            i += 4;
        } else {
            current += text[i++];
        }
    }
    flush();
    return runs;
}

std::string plainText(std::string_view text) {
    std::string plain;
    for (const TextRun& run : parseMarkup(text)) plain += run.text;
    return plain;
}

} // namespace semailles::platform
