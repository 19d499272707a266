#include "app/frontend.h"

#include <SDL2/SDL.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/settings.h"
#include "platform/input/input.h"
#include "platform/render/renderer.h"
#include "platform/ui/widgets.h"
#include "platform/view/view.h"

namespace ls {
namespace {

Color ClearColor() {
    Camera2D* cam = Camera2D::Main();
    return cam ? cam->backgroundColor : Color{0.08f, 0.09f, 0.12f, 1};
}

void DrawFrame(Renderer& r) {
    r.BeginFrame(ClearColor());
    ViewSystem::DrawWorld(r);
    UiSystem::Get().Draw(r);
}

// Draws the frame as it stands and writes it as PNG.
void DrawAndSave(Renderer& r, const std::string& file) {
    DrawFrame(r);
    bool ok = r.SavePNG(file);
    r.EndFrame();
    if (!ok) throw ContentError("--screenshot: cannot write '" + file + "'");
}

// Headless: no window; the screen is drawn off-screen only when a picture is asked for.
class HeadlessFrontend : public Frontend {
  public:
    void SaveScreenshot(const std::string& file) override {
        if (!renderer_) renderer_ = Renderer::CreateOffscreen(1920, 1080);
        if (!renderer_)
            throw ContentError("--screenshot " + file + ": cannot create the off-screen renderer");
        DrawAndSave(*renderer_, file);
    }

  private:
    std::unique_ptr<Renderer> renderer_;
};

// Seconds since this process started (its start as the system counts it), or -1 where unknown.
double SecondsSinceStart() {
#ifdef __linux__
    std::ifstream in("/proc/self/stat");
    std::string line;
    if (!std::getline(in, line)) return -1;
    // Fields after the command name (which may hold spaces) start after the last ')'.
    std::istringstream rest(line.substr(line.rfind(')') + 2));
    std::string field;
    for (int i = 3; i < 22 && rest >> field; ++i) {
    }
    unsigned long long startTicks = 0;
    if (!(rest >> startTicks)) return -1;
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return static_cast<double>(now.tv_sec) + now.tv_nsec / 1e9 -
           static_cast<double>(startTicks) / static_cast<double>(sysconf(_SC_CLK_TCK));
#else
    return -1;
#endif
}

class WindowFrontend : public Frontend {
  public:
    explicit WindowFrontend(const Options& o) {
        renderer_ = Renderer::CreateWindow("Last Storey", 1280, 720, o.fullscreen);
        if (!renderer_)
            throw ContentError("cannot open the game window (is there a display? try --headless)");
        // Events come in window points, the picture is laid out in output pixels (they differ on
        // high-density screens); the point goes through the same letterbox the picture does.
        Input::Get().SetWindowToReference([this](Vec2 p) {
            int ww = 0, wh = 0;
            SDL_GetWindowSize(renderer_->Window(), &ww, &wh);
            if (ww > 0 && wh > 0)
                p = {p.x * renderer_->OutputWidth() / ww, p.y * renderer_->OutputHeight() / wh};
            return renderer_->ScreenToReference(p);
        });
    }
    bool PumpEvents() override {
        // Finger positions arrive as fractions of the window.
        int ww = 0, wh = 0;
        SDL_GetWindowSize(renderer_->Window(), &ww, &wh);
        Input::Get().SetWindowSize(ww, wh);
        SDL_Event ev;
        while (SDL_PollEvent(&ev)) {
            if (ev.type == SDL_QUIT) quit_ = true;
            if (ev.type == SDL_KEYDOWN && ev.key.keysym.sym == SDLK_F12 && !ev.key.repeat) wantShot_ = true;
            if (ev.type == SDL_KEYDOWN && ev.key.keysym.sym == SDLK_F11 && !ev.key.repeat) {
                fullscreen_ = !fullscreen_;
                renderer_->SetFullscreen(fullscreen_);
            }
            Input::Get().HandleSdlEvent(ev);
        }
        return !quit_;
    }
    bool QuitRequested() const override { return quit_; }
    void AfterFrame() override {
        DrawFrame(*renderer_);
        if (wantShot_) {
            wantShot_ = false;
            char name[64];
            std::time_t t = std::time(nullptr);
            std::strftime(name, sizeof name, "laststorey-%Y%m%d-%H%M%S.png", std::localtime(&t));
            // Into the save folder (the working folder when there is none).
            const std::string dir = Settings::Get().Dir();
            const std::string path = dir.empty() ? name : (std::filesystem::path(dir) / name).string();
            if (renderer_->SavePNG(path)) LogWarning("SCREEN", "saved " + path);
        }
        renderer_->EndFrame();
        if (!shown_) {
            shown_ = true;
            char line[96];
            std::snprintf(line, sizeof line, "first frame after %.3f s (%.3f s of processor time)",
                          SecondsSinceStart(), static_cast<double>(std::clock()) / CLOCKS_PER_SEC);
            LogInfo("SCREEN", line);
        }
    }
    void SaveScreenshot(const std::string& file) override { DrawAndSave(*renderer_, file); }

  private:
    std::unique_ptr<Renderer> renderer_;
    bool quit_ = false, wantShot_ = false, fullscreen_ = false, shown_ = false;
};

}  // namespace

bool Frontend::QuitRequested() const {
    return false;
}

std::unique_ptr<Frontend> Frontend::Create(const Options& o, const std::string& assetDir) {
    SetRenderAssetDirectory(assetDir);
    if (o.headless) return std::make_unique<HeadlessFrontend>();
    return std::make_unique<WindowFrontend>(o);
}

}  // namespace ls
