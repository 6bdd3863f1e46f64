/*
 * Answers a lone --version itself and hands all other argument lists to semailles::analyse::run,
 * whose result becomes the exit status.
 */
#include "app/analyse/analyse.h"
#include "semailles/version.h"

#include <iostream>
#include <string_view>
#include <vector>

int main(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    if (args.size() == 1 && args[0] == "--version") {
        std::cout << "semailles-analyse " << semailles::version << "\n";
        return 0;
    }
    return semailles::analyse::run(args, std::cout, std::cerr);
}
