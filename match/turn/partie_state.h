#pragma once

#include <string>

namespace semailles::match {

// Process-wide fields of the classic match manager.
struct PartieState {
    bool partieTerminee = false;
    std::string nompCpuGenere;
    std::string gameVersion = "0.1";
};

} // namespace semailles::match
