// laststorey: the game, in a window or headless.
#include <cstdio>
#include <exception>

#include "app/options.h"
#include "app/runner.h"
#include "platform/core/log.h"

int main(int argc, char** argv) {
    std::string error;
    auto options = ls::ParseOptions(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "laststorey: %s\n", error.c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(ls::UsageText(), stdout);
        return 0;
    }
    try {
        return ls::RunGame(*options);
    } catch (const ls::ContentError& e) {
        std::fprintf(stderr, "laststorey: %s\n", e.what());
        return 2;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "laststorey: internal error: %s\n", e.what());
        return 3;
    }
}
