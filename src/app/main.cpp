// laststorey: the game, in a window or headless.
#include "app/runner.h"

int main(int argc, char** argv) {
    return ls::RunCommandLine(argc, argv);
}
