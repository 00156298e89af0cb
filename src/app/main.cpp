/*
 * Hands parsed options to run_app; without them, prints the parser's message and returns its exit
 * code.
 */
#include <iostream>

#include "app/app.h"

int main(int argc, char** argv) {
    auto parsed = holdout::parse_app_options(argc, argv);
    if (!parsed.options) {
        (parsed.exit_code == 0 ? std::cout : std::cerr) << parsed.message;
        return parsed.exit_code;
    }
    return holdout::run_app(*parsed.options);
}
