/*
 * Runs the game on the page's canvas through SDL. open builds the window, renderer and painter,
 * and run registers a loop with the browser, which then calls frame once a turn. A frame passes
 * the waiting events to the engine, advances it by the time elapsed, and paints if something calls
 * for it. The fields remember the last time, picture and scene from one frame to the next. The
 * object must stay at its address while the loop or the resize callback is registered, since both
 * hold raw pointers to it.
 */
#include "app/web/web_front_end.h"

#include "app/game/window/frame_pacing.h"
#include "platform/engine/engine.h"
#include "app/game/window/shown_picture.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

namespace semailles::platform::sdl {

namespace {

EM_JS(int, pageWidth, (), { return window.innerWidth; });
EM_JS(int, pageHeight, (), { return window.innerHeight; });
// The scene shown, on the page's body (data-scene), for the browser test and the page's own script.
EM_JS(void, showSceneName, (const char* name), { document.body.dataset.scene = UTF8ToString(name); });

} // namespace

std::unique_ptr<WebFrontEnd> WebFrontEnd::open(const std::filesystem::path& pictures, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    // Made after SDL's video has started, so the destructor's SDL_QuitSubSystem always matches a
    // successful init. On the failures below, that destructor also clears whatever was built so
    // far.
    std::unique_ptr<WebFrontEnd> front(new WebFrontEnd());
    front->window_.reset(SDL_CreateWindow("Semailles", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, pageWidth(),
                                          pageHeight(), SDL_WINDOW_RESIZABLE));
    if (!front->window_) {
        error = SDL_GetError();
        return nullptr;
    }
    // WebGL when the browser has it, else SDL's own drawing put into the canvas.
    front->renderer_.reset(SDL_CreateRenderer(front->window_.get(), -1, SDL_RENDERER_ACCELERATED));
    if (!front->renderer_) front->renderer_.reset(SDL_CreateRenderer(front->window_.get(), -1, SDL_RENDERER_SOFTWARE));
    if (!front->renderer_) {
        error = SDL_GetError();
        return nullptr;
    }
    front->painter_ = CanvasPainter::create(pictures, error);
    if (!front->painter_) return nullptr;
    front->painter_->keepStillLayer();
    // The browser's window resized or turned: the canvas follows it.
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, front.get(), false,
                                   [](int, const EmscriptenUiEvent*, void* self) -> EM_BOOL {
                                       // The lambda captures nothing, as a C callback requires, so
                                       // the object comes through the user pointer. It does not
                                       // paint here: redraw_ makes the next frame do it at the new
                                       // size.
                                       auto* web = static_cast<WebFrontEnd*>(self);
                                       SDL_SetWindowSize(web->window_.get(), pageWidth(), pageHeight());
                                       web->redraw_ = true;
                                       return EM_TRUE;
                                   });
    SDL_StartTextInput();
    return front;
}

// The callback goes first, as it points to this object. The explicit resets are needed because
// members are otherwise destroyed after this body, when SDL's video has already been quit; the
// renderer goes before the window it draws on.
WebFrontEnd::~WebFrontEnd() {
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, false, nullptr);
    painter_.reset();
    renderer_.reset();
    window_.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Viewport WebFrontEnd::viewport(Engine& engine) const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_.get(), &w, &h);
    return shownViewport(w, h, engine);
}

void WebFrontEnd::frame(Engine& engine) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // The viewport is computed again for each event, so one that follows a resize is placed by
        // the new size. An event always forces a repaint, because the pointer's feedback is
        // painted too but the fingerprint below is taken from the engine alone.
        pointer_.handle(event, viewport(engine), engine);
        redraw_ = true;
    }
    const double now = emscripten_get_now();
    // The browser's clock counts milliseconds and the engine microseconds: 16.5 ms becomes 16500.
    // last_ at 0 means no earlier frame, so the first one advances by nothing instead of by the
    // page's age.
    engine.frame(last_ == 0 ? 0 : static_cast<Micros>((now - last_) * 1000));
    last_ = now;
    // Taken after the engine has advanced, so it describes the state about to be painted.
    std::uint64_t picture = shownPictureFingerprint(engine);
    const FrameOutlook outlook = outlookOf(engine.agenda(), engine.realNow(), picture != shown_,
                                           engine.pointer().focusedField() != nullptr);
    if (outlook.pictureChanged || outlook.animating || outlook.caretShown || redraw_) {
        painter_->paint(renderer_.get(), engine, pointer_.feedback(engine), viewport(engine));
        SDL_RenderPresent(renderer_.get());
    }
    shown_ = picture;
    redraw_ = false;
    if (engine.activeScene().name() != sceneShown_) {
        sceneShown_ = engine.activeScene().name();
        showSceneName(sceneShown_.c_str());
    }
}

void WebFrontEnd::run(Engine& engine) {
    struct Loop {
        WebFrontEnd* front;
        Engine* engine;
    };
    // Kept for the page's life: the browser calls the loop until the tab closes.
    auto* loop = new Loop{this, &engine};
    // A rate of 0 ties the loop to the browser's repaints, and false makes this call return
    // instead of never coming back to its caller.
    emscripten_set_main_loop_arg(
        [](void* arg) {
            auto* l = static_cast<Loop*>(arg);
            // Tested before the frame, so a quit asked for during one frame stops the loop at the
            // next turn, with no further frame run.
            if (l->engine->quitRequested()) {
                emscripten_cancel_main_loop();
                return;
            }
            l->front->frame(*l->engine);
        },
        loop, 0, false);
}

} // namespace semailles::platform::sdl
