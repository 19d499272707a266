#pragma once
// The runner's outside world: window events, drawing and screenshots. Headless runs get a
// frontend without a window that still draws off-screen when a screenshot is asked for.
#include <memory>
#include <string>

#include "app/options.h"

namespace ls {

class Frontend {
  public:
    virtual ~Frontend() = default;
    /// The window frontend, or the headless one for --headless.
    static std::unique_ptr<Frontend> Create(const Options& o, const std::string& assetDir);
    /// Feeds window events to Input; false when the window was closed.
    virtual bool PumpEvents() { return true; }
    /// The game asked to quit (the quit operation, or the window's close button).
    virtual bool QuitRequested() const;
    /// After each frame's logic: draws and shows the frame (windows only).
    virtual void AfterFrame() {}
    /// Writes a PNG of what the screen shows now; throws ContentError when it cannot.
    virtual void SaveScreenshot(const std::string& file) = 0;
};

}  // namespace ls
