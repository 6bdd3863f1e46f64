#include "app/game/window/window_front_end.h"

#include "platform/engine/engine.h"
#include "app/game/window/frame_pacing.h"
#include "app/game/window/shown_picture.h"
#include "platform/sdl/software_gl.h"

#include <chrono>

namespace semailles::platform::sdl {

std::unique_ptr<WindowFrontEnd> WindowFrontEnd::open(const std::filesystem::path& pictures,
                                                     const Environment& environment, std::string& error) {
    if (!environment("DISPLAY") && !environment("WAYLAND_DISPLAY")) {
        error = "no display";
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    // From here the destructor ends the video subsystem, whatever fails.
    std::unique_ptr<WindowFrontEnd> front(new WindowFrontEnd());
    // When the display cannot be reached SDL falls back on drivers that show nothing.
    std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (driver == "offscreen" || driver == "dummy" || driver == "evdev") {
        error = "cannot open the display " + environment("DISPLAY").value_or(environment("WAYLAND_DISPLAY").value_or(""));
        return nullptr;
    }
    front->window_.reset(SDL_CreateWindow("Semailles", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, canvasWidth,
                                          canvasHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!front->window_) {
        error = SDL_GetError();
        return nullptr;
    }
    front->renderer_.reset(SDL_CreateRenderer(front->window_.get(), -1,
                                              SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
    if (front->renderer_ && rasterizesOnTheCpu(front->renderer_.get())) {
        // A GL that draws on the processor (a virtual display, no GPU) costs many times SDL's
        // own software drawing, and so does handing it the software picture to show.
        front->renderer_.reset();
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    if (!front->renderer_) front->renderer_.reset(SDL_CreateRenderer(front->window_.get(), -1, SDL_RENDERER_SOFTWARE));
    if (!front->renderer_) {
        error = SDL_GetError();
        return nullptr;
    }
    front->painter_ = CanvasPainter::create(pictures, error);
    if (!front->painter_) return nullptr;
    front->painter_->keepStillLayer();
    front->waker_ = std::make_unique<RoomSocketWaker>();
    SDL_StartTextInput();
    return front;
}

WindowFrontEnd::~WindowFrontEnd() {
    waker_.reset();
    painter_.reset();
    renderer_.reset();
    window_.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Viewport WindowFrontEnd::windowViewport(Engine& engine) const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_.get(), &w, &h);
    return shownViewport(w, h, engine);
}

void WindowFrontEnd::present(Engine& engine) {
    SDL_Renderer* r = renderer_.get();
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(r, &w, &h);
    Viewport viewport = shownViewport(w, h, engine);
    painter_->paint(r, engine, pointer_.feedback(engine), viewport);
    SDL_RenderPresent(r);
}

void WindowFrontEnd::run(Engine& engine) {
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    std::uint64_t shown = 0;
    bool redraw = true;
    while (!engine.quitRequested()) {
        auto now = Clock::now();
        engine.frame(std::chrono::duration_cast<std::chrono::microseconds>(now - last).count());
        last = now;
        std::uint64_t picture = shownPictureFingerprint(engine);
        const bool caretShown = engine.pointer().focusedField() != nullptr;
        const FrameOutlook outlook = outlookOf(engine.agenda(), engine.realNow(), picture != shown, caretShown);
        if (outlook.pictureChanged || outlook.animating || redraw) present(engine);
        shown = picture;
        redraw = false;

        SDL_Event event;
        if (auto rest = restBeforeNextFrame(outlook)) {
            // Nothing to do before `rest`: sleep on the event queue, woken by the first event or a room
            // message.
            if (waker_) waker_->watch(engine.rooms().socketToWatch());
            const bool woken = *rest == kNever ? SDL_WaitEvent(&event) != 0
                                               : SDL_WaitEventTimeout(&event, static_cast<int>(*rest / 1000)) != 0;
            if (waker_) waker_->stop();
            if (woken) {
                pointer_.handle(event, windowViewport(engine), engine);
                redraw = true;
            }
            redraw = redraw || outlook.caretShown;
        } else if (auto spent = Clock::now() - now; spent < std::chrono::microseconds(frameTime)) {
            // Not all renderers that claim vsync wait for it (software ones do not): wait here
            // for the rest of the frame, or for an event.
            auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::microseconds(frameTime) - spent);
            if (left.count() > 0 && SDL_WaitEventTimeout(&event, static_cast<int>(left.count()))) {
                pointer_.handle(event, windowViewport(engine), engine);
                redraw = true;
            }
        }
        while (SDL_PollEvent(&event)) {
            pointer_.handle(event, windowViewport(engine), engine);
            redraw = true;
        }
    }
}

} // namespace semailles::platform::sdl
