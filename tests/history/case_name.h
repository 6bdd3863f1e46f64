#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace semailles::history::testing {

// A table case's test name, from its `what`: letters and digits kept, the rest '_'.
template <class Case> std::string caseName(const ::testing::TestParamInfo<Case>& info) {
    std::string name;
    for (char c : std::string(info.param.what))
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

} // namespace semailles::history::testing
