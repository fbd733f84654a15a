// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sdl_window_backend.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/sdl_window_keys.h"
#include "text/cp1252.h"

namespace celunova {
namespace {

// Runs an 80 x 25 text screen in an SDL window. Cells are painted into a canvas texture of fixed
// size, and present() scales that canvas to the window and adds the caret. Painting marks the
// frame dirty through changed(), which presents at once or leaves it to the next pump or wait;
// these two also pass SDL events to the key and mouse translation. create() starts the SDL video
// and font libraries and the destructor stops them, while open() and close() make and free the
// window and all that hangs on it. The canvas, the renderer and the dirty flag are the state the
// drawing methods share.
SDL_Rect workArea() {
  SDL_Rect area{0, 0, 1024, 734};
  if (SDL_GetDisplayUsableBounds(0, &area) != 0) SDL_GetDisplayBounds(0, &area);
  if (area.w <= 0 || area.h <= 0) area = SDL_Rect{0, 0, 1024, 734};
  return area;
}

// LARGURALETRA and ALTURALETRA default to a size that fills the work area.
CellMetrics cellSize(const VideoSettings& video, const SDL_Rect& area) {
  CellMetrics cell;
  // The defaults scale with the work area: 1920 x 1080 gives 1920 * 13 / 1024 = 24 by 1080 * 28 /
  // 734 = 41. The clamps apply to configured sizes too.
  cell.width = std::clamp(video.fontWidth.value_or(area.w * 13 / 1024), 2, 400);
  cell.height = std::clamp(video.fontHeight.value_or(area.h * 28 / 734), 4, 800);
  return cell;
}

void setDrawColour(SDL_Renderer* renderer, Rgb c) {
  SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, 255);
}

// SDL falls back to drivers that draw in memory when no display answers: a
// window there would be seen by nobody. They count only when asked for.
bool showsNothing(const char* driver) {
  // With the variable set, the user picked the driver, so even an in-memory one is accepted.
  if (std::getenv("SDL_VIDEODRIVER")) return false;
  return !driver || std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0 ||
         std::strcmp(driver, "evdev") == 0;
}

ConsoleGap noDisplay() {
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  // When both variables are set, DISPLAY is the one reported.
  if (!x && !wayland) return {ConsoleGapKind::NoDisplay, {}};
  return {ConsoleGapKind::DisplaySilent,
          std::string(x ? "DISPLAY=" : "WAYLAND_DISPLAY=") + (x ? x : wayland)};
}

}  // namespace

std::unique_ptr<SdlWindowBackend> SdlWindowBackend::create(Clock& clock, ConsoleGap& why) {
  // The software renderer is quick enough for a text screen and needs no GPU;
  // SDL_RENDER_DRIVER in the environment still chooses another.
  SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_DEFAULT);
  // Without this SDL backs the window surface with an OpenGL texture, which
  // under Mesa's software GL costs a thread per core and several ms a frame.
  SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
  // The close button is one request, which may be answered by going on: SDL
  // would follow it with a quit of its own, taken for a second close.
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    why = noDisplay();
    return nullptr;
  }
  if (SDL_GetNumVideoDisplays() < 1 || showsNothing(SDL_GetCurrentVideoDriver())) {
    why = noDisplay();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  // This font only proves that a fixed-pitch face can be opened. The one for the screen is opened
  // in createWindow, once the cell height is known.
  ConsoleFont probe = TTF_Init() == 0 ? openConsoleFont("monospace", 16) : ConsoleFont{};
  if (!probe.font) {
    why = {ConsoleGapKind::NoFixedFont, {}};
    TTF_Quit();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  TTF_CloseFont(probe.font);
  // From here the object owns both library initialisations, which its destructor undoes. The
  // constructor is private, so std::make_unique can't reach it.
  return std::unique_ptr<SdlWindowBackend>(new SdlWindowBackend(clock));
}

std::unique_ptr<ConsoleBackend> makeSdlWindowBackend(Clock& clock, ConsoleGap& why) {
  return SdlWindowBackend::create(clock, why);
}

// close() must come first: it frees the fonts and the window, which need their libraries still
// running.
SdlWindowBackend::~SdlWindowBackend() {
  close();
  TTF_Quit();
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Only the address of the screen is kept, so the buffer must outlive its use here; the settings
// are copied. A failure is remembered in failed_, which makes pump and waitForInput answer
// EndRequested.
void SdlWindowBackend::open(const ScreenBuffer& screen, const VideoSettings& video) {
  close();
  screen_ = &screen;
  video_ = video;
  failed_ = !createWindow();
  if (failed_) std::fprintf(stderr, "celunova: cannot open the window: %s\n", SDL_GetError());
}

bool SdlWindowBackend::createWindow() {
  const SDL_Rect area = workArea();
  cell_ = cellSize(video_, area);
  font_ = openConsoleFont(video_.fontFace, cell_.height);
  // Without a font the atlas isn't built, but the caret still needs a baseline: three quarters of
  // the cell, 21 for a height of 28.
  cell_.ascent = font_.font ? font_.ascent : cell_.height * 3 / 4;
  const int width = kScreenColumns * cell_.width, height = kScreenRows * cell_.height;

  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (video_.maximized) flags |= SDL_WINDOW_MAXIMIZED;
  // The window is held to the work area while the canvas keeps its full size; present() makes up
  // the difference by scaling.
  window_ = SDL_CreateWindow(cp1252ToUtf8(title_).c_str(), SDL_WINDOWPOS_UNDEFINED,
                             SDL_WINDOWPOS_UNDEFINED, std::min(width, area.w),
                             std::min(height, area.h), flags);
  if (!window_) return false;
  SDL_SetWindowMinimumSize(window_, 16 * cell_.width, 4 * cell_.height);
  // The window can't grow past the canvas size, so in logical units the picture is never enlarged.
  SDL_SetWindowMaximumSize(window_, width, height);
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_TARGETTEXTURE);
  if (!renderer_) return false;
  // The window surface's own format: showing the canvas is then a plain copy.
  canvas_ =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET, width, height);
  if (!canvas_) return false;
  if (font_.font) {
    atlas_.build(renderer_, font_.font, font_.advance, font_.height, font_.ascent, cell_.width,
                 cell_.height);
    // Makes the texture of the current text attribute in advance, so the first text drawn doesn't
    // wait for it.
    atlas_.texture(renderer_, screen_->textAttribute, video_);
  }
  // Sets the starting state from the window itself; later changes come through the focus events.
  focused_ = (SDL_GetWindowFlags(window_) & SDL_WINDOW_INPUT_FOCUS) != 0;
  SDL_StartTextInput();
  return true;
}

// Works from any stage of a half-finished createWindow, because each handle is tested. Textures go
// before their renderer, and the renderer before its window.
void SdlWindowBackend::close() {
  atlas_.release();
  if (canvas_) SDL_DestroyTexture(canvas_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  canvas_ = nullptr;
  renderer_ = nullptr;
  window_ = nullptr;
  for (ConsoleFont* f : {&font_, &magnifierFont_}) {
    if (f->font) TTF_CloseFont(f->font);
    *f = ConsoleFont{};
  }
  magnifierFactor_ = 0;
  caretWanted_ = false;
  focused_ = false;
}

BackendStatus SdlWindowBackend::pump(KeyInput& input) {
  // A window that could not be made cannot ask anything.
  if (failed_) return BackendStatus::EndRequested;
  SDL_Event event;
  // Events are taken only while the input has room for a key; the rest stay in SDL's queue for a
  // later pump. A status other than Running stops the loop at once.
  while (input.hasRoomForKey() && SDL_PollEvent(&event)) {
    const BackendStatus status = handle(event, input);
    if (status != BackendStatus::Running) return status;
  }
  if (dirty_) present();
  return BackendStatus::Running;
}

BackendStatus SdlWindowBackend::waitForInput(KeyInput& input, const WaitHint& hint) {
  if (failed_) return BackendStatus::EndRequested;
  // Anything held back by the frame limit is shown before sleeping, or it would stay unseen until
  // an event came.
  if (dirty_) present();
  int64_t timeout = std::max(hint.timeoutMs, 1);
  const int64_t now = clock_.nowMs();
  // Wakes just after the sound ends: with now at 1000 and the end at 1040, the wait is at most 41
  // ms. The floor of 1 above keeps the timeout positive.
  if (hint.soundEndsAtMs > now) timeout = std::min(timeout, hint.soundEndsAtMs - now + 1);
  SDL_Event event;
  if (SDL_WaitEventTimeout(&event, static_cast<int>(timeout))) {
    // SDL has already removed this event from its queue, so it is handled here before pump takes
    // the others.
    const BackendStatus status = handle(event, input);
    if (status != BackendStatus::Running) return status;
  }
  return pump(input);
}

BackendStatus SdlWindowBackend::handle(const SDL_Event& event, KeyInput& input) {
  switch (event.type) {
    case SDL_QUIT:
      return BackendStatus::CloseRequested;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) return BackendStatus::CloseRequested;
      handleWindowEvent(event.window, input);
      return BackendStatus::Running;
    case SDL_KEYDOWN: {
      SDL_Event next;
      // Only looks at the head of the queue. A text event directly behind the key press carries
      // what that key typed, and translateKeyDown needs both together.
      const bool textNext =
          SDL_PeepEvents(&next, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1 &&
          next.type == SDL_TEXTINPUT;
      const SdlKeyResult result =
          translateKeyDown(event.key, textNext ? &next.text : nullptr, input);
      // The text was used with the key, so its event is removed; otherwise the SDL_TEXTINPUT case
      // would pass it on a second time.
      if (result.consumeText) SDL_PeepEvents(&next, 1, SDL_GETEVENT, SDL_TEXTINPUT, SDL_TEXTINPUT);
      // Ctrl+Break ends without a question; the recovery copy keeps the work.
      return result.action == KeyAction::ExitProgram ? BackendStatus::EndRequested
                                                     : BackendStatus::Running;
    }
    case SDL_KEYUP:
      translateKeyUp(event.key, input);
      return BackendStatus::Running;
    case SDL_TEXTINPUT:
      translateText(event.text, input);
      return BackendStatus::Running;
    default:
      translateMouse(event, input);
      return BackendStatus::Running;
  }
}

void SdlWindowBackend::handleWindowEvent(const SDL_WindowEvent& event, KeyInput& input) {
  switch (event.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED: {
      focused_ = true;
      // The server's state: the press that gave the focus may not have arrived yet.
      const Uint32 buttons = SDL_GetGlobalMouseState(nullptr, nullptr);
      input.focusGained((buttons & (SDL_BUTTON_LMASK | SDL_BUTTON_MMASK | SDL_BUTTON_RMASK)) != 0);
      break;
    }
    case SDL_WINDOWEVENT_FOCUS_LOST:
      focused_ = false;
      input.focusLost();
      break;
    default:
      break;
  }
  // Any window event reaching this point asks for a new frame: a resize changes the scale,
  // exposure may have lost the picture, and focus decides whether the caret shows.
  dirty_ = true;
}

// Draws columns from up to but not including to; an empty run does nothing. The render target is
// set back to the window afterwards, because present() draws there.
void SdlWindowBackend::paint(int row, int from, int to) {
  if (!canvas_ || to <= from) return;
  SDL_SetRenderTarget(renderer_, canvas_);
  painter_.drawRun(renderer_, atlas_, *screen_, video_, cell_, row, from, to);
  SDL_SetRenderTarget(renderer_, nullptr);
  changed();
}

void SdlWindowBackend::paintAll() {
  if (!canvas_) return;
  SDL_SetRenderTarget(renderer_, canvas_);
  for (int row = 0; row < kScreenRows; ++row) {
    painter_.drawRun(renderer_, atlas_, *screen_, video_, cell_, row, 0, kScreenColumns);
  }
  SDL_SetRenderTarget(renderer_, nullptr);
  changed();
}

void SdlWindowBackend::changed() {
  // Shown at once, as a text console shows writes even while the program
  // computes; within a burst of writes at most once a frame, and the rest at
  // the next pump.
  dirty_ = true;
  // With a frame shown at 100 ms, a write at 110 only marks the canvas dirty and one at 116
  // presents both. lastPresentMs_ starts at half the lowest value, so the first write passes the
  // test without the subtraction overflowing.
  if (clock_.nowMs() - lastPresentMs_ >= kFrameMs) present();
}

void SdlWindowBackend::present() {
  if (!renderer_) return;
  int outW = 0, outH = 0;
  SDL_GetRendererOutputSize(renderer_, &outW, &outH);
  const float w = static_cast<float>(kScreenColumns * cell_.width);
  const float h = static_cast<float>(kScreenRows * cell_.height);
  // The smaller ratio keeps the whole screen visible. A 1040 x 700 canvas in a 1024 x 734 output
  // is scaled by about 0.985, to 1024 x 689.
  const float scale = std::min(static_cast<float>(outW) / w, static_cast<float>(outH) / h);
  const SDL_FRect shown{0, 0, w * scale, h * scale};
  // At exactly 1.0 the pixels are copied sharp; other scales are smoothed.
  SDL_SetTextureScaleMode(canvas_, scale == 1.0f ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
  // The picture sits at the top left, so any margin is at the right or the bottom. It is cleared
  // on each frame because the copy doesn't cover it.
  if (shown.w < static_cast<float>(outW) || shown.h < static_cast<float>(outH)) {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);  // the margin stays black
    SDL_RenderClear(renderer_);
  }
  SDL_RenderCopyF(renderer_, canvas_, nullptr, &shown);
  // The caret goes on the window and not the canvas, so moving or hiding it needs no repainting of
  // cells.
  if (caretWanted_ && focused_) drawCaret(shown);
  SDL_RenderPresent(renderer_);
  dirty_ = false;
  lastPresentMs_ = clock_.nowMs();
}

void SdlWindowBackend::drawCaret(const SDL_FRect& shown) {
  // A cursor column past the last is drawn on the last one.
  const int col = std::min(screen_->cursorCol(), kScreenColumns - 1);
  const int row = screen_->cursorRow();
  const float sx = shown.w / static_cast<float>(kScreenColumns * cell_.width);
  const float sy = shown.h / static_cast<float>(kScreenRows * cell_.height);
  SDL_FRect caret{static_cast<float>(col * cell_.width), static_cast<float>(row * cell_.height), 2,
                  static_cast<float>(cell_.height)};
  if (video_.underlineCaret) {
    // Keeps the two-pixel bar inside the cell: an ascent of 27 in a height of 28 puts it at 26.
    caret.y += static_cast<float>(std::min(cell_.ascent, cell_.height - 2));
    caret.w = static_cast<float>(cell_.width);
    caret.h = 2;
  }
  // Scaling down could make the bar thinner than a pixel, so each side is at least 1.
  caret = SDL_FRect{caret.x * sx, caret.y * sy, std::max(1.0f, caret.w * sx),
                    std::max(1.0f, caret.h * sy)};
  // The caret takes the ink colour of the cell it stands on, the low four bits of its attribute.
  setDrawColour(renderer_, video_.colour(screen_->attrAt(col, row) & 15));
  SDL_RenderFillRectF(renderer_, &caret);
}

void SdlWindowBackend::setCaret(bool visible) {
  caretWanted_ = visible;
  dirty_ = true;
}

void SdlWindowBackend::setTitle(std::string_view cp1252) {
  // Kept even with no window, so a title set before open() is used by createWindow.
  title_ = std::string(cp1252);
  if (window_) SDL_SetWindowTitle(window_, cp1252ToUtf8(title_).c_str());
}

void SdlWindowBackend::beep() {
  // SDL has no bell of its own; the window asks for attention instead.
  if (window_) SDL_FlashWindow(window_, SDL_FLASH_BRIEFLY);
}

void SdlWindowBackend::setClipboard(std::string_view cp1252) {
  SDL_SetClipboardText(cp1252ToUtf8(cp1252).c_str());
}

std::optional<std::string> SdlWindowBackend::clipboard() {
  // An empty clipboard gives an empty string; nullopt is for text that was announced but couldn't
  // be fetched.
  if (!SDL_HasClipboardText()) return std::string();
  char* text = SDL_GetClipboardText();
  if (!text) return std::nullopt;
  std::string result = utf8ToCp1252(text);
  SDL_free(text);
  return result;
}

// Reuses the open magnifier font and only resizes it when the factor changes. It comes from the
// same file as the screen font, so without one this returns false.
bool SdlWindowBackend::ensureMagnifierFont(int factor) {
  if (magnifierFont_.font && magnifierFactor_ == factor) return true;
  if (!magnifierFont_.font && !font_.file.empty()) {
    magnifierFont_.font = TTF_OpenFont(font_.file.c_str(), cell_.height * factor);
  }
  if (!magnifierFont_.font || !fitFontHeight(magnifierFont_.font, cell_.height * factor)) {
    return false;
  }
  magnifierFactor_ = factor;
  return true;
}

void SdlWindowBackend::drawMagnifiedPiece(std::string_view text, int column,
                                          const MagnifiedLine& line, uint8_t colour) {
  if (text.empty()) return;
  const Rgb c = video_.colour(colour);
  const Rgb b = video_.colour(line.background);
  // Shaded text is opaque: stretching it needs no blending.
  SDL_Surface* surface =
      TTF_RenderUTF8_Shaded(magnifierFont_.font, cp1252ToUtf8(text).c_str(),
                            SDL_Color{c.r, c.g, c.b, 255}, SDL_Color{b.r, b.g, b.b, 255});
  if (!surface) return;
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
  if (texture) {
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    // The column counts magnified cells, while line.row counts screen rows from 1. Column 5 at
    // factor 3 with 13-pixel cells starts at x = 195. Each cp1252 byte is one character, so
    // text.size() gives the width in cells.
    const SDL_Rect to{column * cell_.width * line.factor, (line.row - 1) * cell_.height,
                      static_cast<int>(text.size()) * cell_.width * line.factor,
                      std::min(surface->h, cell_.height * line.factor)};
    // Takes the full width but no more rows than the target has, so the text is fitted sideways to
    // its cells and never squeezed in height.
    const SDL_Rect from{0, 0, surface->w, to.h};
    SDL_RenderCopy(renderer_, texture, &from, &to);
    SDL_DestroyTexture(texture);
  }
  SDL_FreeSurface(surface);
}

// Draws straight on the canvas and leaves the screen buffer alone, so repainting those rows brings
// the ordinary text back. The factor is clamped in a copy, which the pieces use as well.
void SdlWindowBackend::drawMagnified(const MagnifiedLine& line) {
  if (!canvas_) return;
  const int factor = std::clamp(line.factor, 1, 10);
  MagnifiedLine l = line;
  l.factor = factor;
  SDL_SetRenderTarget(renderer_, canvas_);
  const int columns = static_cast<int>(l.before.size() + l.atCursor.size() + l.after.size());
  const SDL_Rect band{0, (l.row - 1) * cell_.height, columns * cell_.width * factor,
                      cell_.height * factor};
  setDrawColour(renderer_, video_.colour(l.background));
  SDL_RenderFillRect(renderer_, &band);
  // Without a usable font the band stays as plain background.
  if (ensureMagnifierFont(factor)) {
    const int b = static_cast<int>(l.before.size());
    drawMagnifiedPiece(l.before, 0, l, l.foreground);
    // Each piece starts where the one before ends: with 4 characters before and 1 at the cursor,
    // the pieces begin at columns 0, 4 and 5.
    drawMagnifiedPiece(l.atCursor, b, l, l.cursor);
    drawMagnifiedPiece(l.after, b + static_cast<int>(l.atCursor.size()), l, l.foreground);
  }
  SDL_SetRenderTarget(renderer_, nullptr);
  changed();
}

std::string SdlWindowBackend::rendererName() const {
  SDL_RendererInfo info{};
  return renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 ? info.name : "";
}

bool SdlWindowBackend::captureFrame(std::vector<uint8_t>& rgb, int& width, int& height) {
  if (!renderer_) return false;
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  // Three bytes per pixel with no row padding, matching the pitch of width * 3 given to SDL. The
  // buffer must have its full size before SDL writes into it.
  rgb.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 3, 0);
  return SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB24, rgb.data(), width * 3) ==
         0;
}

}  // namespace celunova
