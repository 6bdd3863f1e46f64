#pragma once

#include "app/game/window/pointer_input.h"
#include "platform/sdl/canvas_painter.h"
#include "platform/sdl/sdl_handles.h"

#include <filesystem>
#include <memory>
#include <string>

namespace semailles::platform::sdl {

// The game in the page's canvas, which fills the browser's window: the 16:9 picture fitted with bars
// (a phone held upright shows it across, with bars above and below). The browser calls frame() before
// each repaint (emscripten_set_main_loop): the page must give the browser its turn between frames, and
// a loop of our own with ASYNCIFY would cost the whole program's size and speed for nothing more.
class WebFrontEnd {
  public:
    static std::unique_ptr<WebFrontEnd> open(const std::filesystem::path& pictures, std::string& error);
    ~WebFrontEnd();
    WebFrontEnd(const WebFrontEnd&) = delete;
    WebFrontEnd& operator=(const WebFrontEnd&) = delete;

    // Hands the page's frames to the engine from now on; returns at once.
    void run(Engine& engine);

  private:
    WebFrontEnd() = default;
    void frame(Engine& engine);
    Viewport viewport(Engine& engine) const;

    WindowPtr window_;
    RendererPtr renderer_;
    std::unique_ptr<CanvasPainter> painter_;
    PointerInput pointer_;
    double last_ = 0;
    std::uint64_t shown_ = 0;
    bool redraw_ = true;
    std::string sceneShown_;
};

} // namespace semailles::platform::sdl
