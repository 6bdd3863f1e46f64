#pragma once

#include "platform/sdl/canvas_painter.h"
#include "app/game/window/pointer_input.h"
#include "app/game/window/room_socket_waker.h"
#include "platform/sdl/sdl_handles.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace semailles::platform::sdl {

// The game in a resizable window of 1280 x 720, the picture fitted with bars as needed. It
// draws 60 frames a second (with vsync) while anything moves and sleeps on the event queue
// while nothing does, woken too by a message on the room socket.
class WindowFrontEnd {
public:
    using Environment = std::function<std::optional<std::string>(std::string_view)>;
    // nullptr (with the reason) when there is no display to open a window on.
    static std::unique_ptr<WindowFrontEnd> open(const std::filesystem::path& pictures, const Environment& environment,
                                                std::string& error);
    ~WindowFrontEnd();
    WindowFrontEnd(const WindowFrontEnd&) = delete;
    WindowFrontEnd& operator=(const WindowFrontEnd&) = delete;

    // Runs the engine until it is asked to quit or the window is closed.
    void run(Engine& engine);

private:
    WindowFrontEnd() = default;
    void present(Engine& engine);
    Viewport windowViewport(Engine& engine) const;

    WindowPtr window_;
    RendererPtr renderer_;
    std::unique_ptr<CanvasPainter> painter_;
    PointerInput pointer_;
    std::unique_ptr<RoomSocketWaker> waker_;
};

} // namespace semailles::platform::sdl
