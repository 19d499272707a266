#include "app/frontend.h"

#include "platform/core/log.h"

namespace ls {
namespace {

class HeadlessFrontend : public Frontend {
public:
    void SaveScreenshot(const std::string& file) override {
        throw ContentError("--screenshot " + file + ": the renderer is not part of this build yet");
    }
};

}  // namespace

bool Frontend::QuitRequested() const { return false; }

std::unique_ptr<Frontend> Frontend::Create(const Options& o, const std::string&) {
    if (!o.headless) throw ContentError("the window needs the renderer, which is not part of this build yet; use --headless");
    return std::make_unique<HeadlessFrontend>();
}

}  // namespace ls
