/*
 * Runs a window declared by the program, with its own widget tree, renderer and GL surface, on a
 * GL context and device shared with other windows. Construction mounts, styles and lays out the
 * content. After that, SDL events are turned into toolkit events, dispatched to the tree and
 * followed by a request for a frame under the window's id; redraw applies signal changes, lays out
 * and paints. A declaration that yields no root widget leaves a window that dispatches and paints
 * nothing.
 */
#include "qelt2/app/handler/secondary_window.h"

#include <SDL.h>

#include <utility>

#include "qelt2/app/event_loop.h"
#include "qelt2/app/frame_capture.h"
#include "qelt2/app/handler/key_map.h"
#include "qelt2/app/handler/os_window.h"
#include "qelt2/app/handler/sdl_input.h"
#include "qelt2/app/handler/window_layout.h"
#include "qelt2/core/fatal.h"
#include "qelt2/core/saturating.h"
#include "qelt2/signal/change_listener.h"
#include "qelt2/signal/effect.h"
#include "qelt2/text/measurement.h"
#include "qelt2/widget/widget.h"
#include "qelt2/window/window_metrics.h"
#include "qelt2/zss/cascade.h"

namespace qelt2::app::handler {
namespace {

using widget::InputEvent;

// Bounds the rebuild-and-restyle alternation, as the main window's frame does.
constexpr int MAX_REBUILD_ROUNDS = 8;

// Asks for a frame of one window when signals change. It holds the window's id rather than a
// pointer, so it does not depend on the SecondaryWindow object staying alive.
class SecondaryRedrawRequest final : public signal::ChangeListener {
 public:
  explicit SecondaryRedrawRequest(std::uint32_t window_id) : window_id_(window_id) {}
  void on_change() override { app::request_redraw(window_id_); }

 private:
  std::uint32_t window_id_;
};

// The final line dereferences the result unchecked and so relies on fatal not returning.
GlSurface shared_surface(const GlSurface& context, SDL_Window* window, bool vsync) {
  expected<GlSurface, std::string> surface = context.share_with(window, vsync);
  if (!surface) fatal("Failed to create surface for secondary window: " + surface.error());
  return std::move(*surface);
}

// The renderer's whole logical pixels, each side at least 1.
std::pair<std::uint32_t, std::uint32_t> whole_logical(PixelSize physical, double scale) {
  const window::LogicalSize logical = window::logical_size(physical, scale);
  return {saturating_cast<std::uint32_t>(logical.width), saturating_cast<std::uint32_t>(logical.height)};
}

}  // namespace

// Later initialisers read earlier members: the id, scale, size and GL surface need window_, and
// surface_ needs size_. Members are initialised in the order of their declaration, so that order
// must keep to these dependencies. The present callback captures this, which ties the object to
// its address for as long as surface_ may call it.
SecondaryWindow::SecondaryWindow(WindowHandle window, DeclaredWindow declared, const Shared& shared)
    : window_(std::move(window)),
      id_(SDL_GetWindowID(window_.get())),
      declared_(std::move(declared)),
      scale_factor_(drawable_scale(window_.get(), 1.0)),
      size_(window::surface_size(drawable_size(window_.get()))),
      gl_(shared_surface(shared.context, window_.get(), shared.config.vsync)),
      surface_(shared.device, {size_.width, size_.height},
               [this](std::optional<gpu::ScissorRect> changed) { present_frame(gl_, changed, id_); }),
      tree_(std::make_unique<widget::tree::WidgetTree>()),
      style_engine_(shared.style_engine) {
  signal::add_change_listener(std::make_shared<SecondaryRedrawRequest>(id_));
  gl_.configure(size_);
  const gpu::TextureFormat format = gl_.srgb() ? gpu::TextureFormat::Rgba8UnormSrgb : gpu::TextureFormat::Rgba8Unorm;
  const auto [logical_width, logical_height] = whole_logical(size_, scale_factor_);
  renderer_ = std::make_unique<gpu::renderer::Renderer>(shared.device, format, size_.width, size_.height, logical_width,
                                                        logical_height, shared.config.font_family);
  {
    // The block ends the atlas guard's life before the text measurer is made from the same atlas.
    // Scale and font are set before the first layout, which measures text with them.
    auto atlas = renderer_->font_atlas()->lock();
    atlas->set_scale_factor(window::text_scale_factor(scale_factor_));
    if (shared.config.app_font) atlas->set_app_font({shared.config.app_font->begin(), shared.config.app_font->end()});
  }
  // The services are in place before mounting and layout, so widgets find them from the start.
  tree_->set_services({.text_measurer = text::make_text_measurer(renderer_->font_atlas()),
                        .clipboard = shared.clipboard,
                        .image_store = renderer_->image_store()});
  // Both the function and the widget it returns may be empty; root_ then stays unset, and the
  // steps below do nothing.
  if (declared_.root) {
    if (std::unique_ptr<widget::Widget> widget = declared_.root()) {
      root_ = tree_->mount(*widget, std::nullopt);
    }
  }
  rebuild_until_settled();
  layout_tree();
}

SecondaryWindow::~SecondaryWindow() {
  // The elements and GPU objects go before the window they belong to.
  tree_.reset();
  // The tree's services were built from this renderer's font atlas and image store, so the
  // renderer goes after the tree.
  renderer_.reset();
}

// Styles come first because a freshly mounted tree has none yet. Each rebuild may bring in
// unstyled nodes, so another styling pass follows, until a round finds no signal change. The bound
// stops content that changes signals on every rebuild from looping forever.
void SecondaryWindow::rebuild_until_settled() {
  for (int round = 0; root_ && round < MAX_REBUILD_ROUNDS; ++round) {
    zss::apply_tree_styles(*tree_, style_engine_);
    if (!tree_->apply_signal_changes()) break;
  }
}

widget::tree::layout::Size SecondaryWindow::logical_size() const {
  return window::tree_logical_size(size_, scale_factor_);
}

void SecondaryWindow::layout_tree() {
  if (root_) lay_out_window(*tree_, *root_, logical_size());
}

// A zero side is ignored and the last usable size kept. The GL surface, the render surface and the
// renderer must all get the new size together. There is no layout here, since redraw lays out each
// time, and no request for a frame: that is left to the caller.
void SecondaryWindow::resized(gpu::gl::GlDevice& device, PixelSize physical) {
  if (physical.width == 0 || physical.height == 0) return;
  size_ = physical;
  gl_.configure(physical);
  surface_.resize({physical.width, physical.height});
  const auto [logical_width, logical_height] = whole_logical(physical, scale_factor_);
  renderer_->resize(device, physical.width, physical.height, logical_width, logical_height);
}

void SecondaryWindow::redraw(gpu::gl::GlDevice& device, const Color& clear_color) {
  // Unlike the first build, the tree already has styles, so they are applied again only after a
  // round that changed something. A frame without signal changes skips styling altogether.
  for (int round = 0; root_ && round < MAX_REBUILD_ROUNDS; ++round) {
    if (!tree_->apply_signal_changes()) break;
    zss::apply_tree_styles(*tree_, style_engine_);
  }
  // This stands before the root check, so pending effects run even when the window has no content.
  // Signals that an effect changes are not applied to the tree in this frame but at the start of
  // the next redraw.
  signal::run_pending_effects();
  if (!root_) return;
  layout_tree();
  const widget::tree::layout::Size logical = logical_size();
  display_list_.clear();
  display_list_.set_viewport(logical.width, logical.height);
  tree_->build_display_list(*root_, display_list_, {0, 0, logical.width, logical.height});
  // The context is shared: draws go to whichever window it was last made current on.
  gl_.make_current();
  renderer_->render(device, surface_, display_list_, {clear_color.r, clear_color.g, clear_color.b, clear_color.a});
}

// Without a root the event is dropped and the result is false.
bool SecondaryWindow::dispatch(const InputEvent& event) { return root_ && tree_->dispatch_event(*root_, event); }

void SecondaryWindow::request_redraw() const { app::request_redraw(id_); }

void SecondaryWindow::input_event(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN:
      key_down(event);
      break;
    case SDL_KEYUP:
      key_up(event);
      break;
    case SDL_MOUSEMOTION:
      // Window units are logical pixels: physical = units × scale, logical = physical / scale.
      pointer_moved({static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)});
      break;
    case SDL_MOUSEWHEEL:
      // The wheel event is placed at the last known pointer position, or at a default Point if the
      // pointer has not moved over this window yet.
      dispatch(wheel_event(event.wheel, pointer_.value_or(Point{})));
      request_redraw();
      break;
    case SDL_MOUSEBUTTONDOWN:
      button_pressed(event);
      break;
    case SDL_MOUSEBUTTONUP:
      button_released(event);
      break;
    default:
      break;
  }
}

// Text goes out before its key: typing "a" dispatches CharInput for the character, then KeyDown
// for KeyCode::A. input_event has no case for SDL_TEXTINPUT, so characters reach the tree by this
// path.
void SecondaryWindow::key_down(const SDL_Event& event) {
  if (std::optional<std::string> text = take_key_text(id_)) {
    for (const char32_t c : typed_chars(*text)) dispatch(InputEvent{InputEvent::CharInput{c}});
    request_redraw();
  }
  const SDL_Scancode code = event.key.keysym.scancode;
  // Checked after the text, so a key without a scancode still delivers its characters.
  if (code == SDL_SCANCODE_UNKNOWN) return;
  dispatch(InputEvent{InputEvent::KeyDown{map_key_code(code)}});
  request_redraw();
}

void SecondaryWindow::key_up(const SDL_Event& event) {
  const SDL_Scancode code = event.key.keysym.scancode;
  if (code == SDL_SCANCODE_UNKNOWN) return;
  dispatch(InputEvent{InputEvent::KeyUp{map_key_code(code)}});
  request_redraw();
}

// The position is kept for later wheel and button events, which use it in place of their own. The
// cursor is read after the dispatch, so a shape chosen in response to this move shows at once.
void SecondaryWindow::pointer_moved(Point position) {
  pointer_ = position;
  dispatch(InputEvent{InputEvent::MouseMove{position}});
  set_cursor_shape(tree_->input().cursor.value_or(CursorIcon::Default));
  request_redraw();
}

Point SecondaryWindow::button_position(const SDL_Event& event) const {
  // Before any pointer move the button's own position stands in for the last one.
  return pointer_.value_or(Point{static_cast<float>(event.button.x), static_cast<float>(event.button.y)});
}

void SecondaryWindow::button_pressed(const SDL_Event& event) {
  const Point position = button_position(event);
  const widget::MouseButton button = button_of(event.button.button);
  // press records as well as tests, so it must run exactly once per button press. DoubleClick
  // replaces MouseDown: two quick clicks arrive as MouseDown, MouseUp, DoubleClick, MouseUp, and a
  // widget that handles only MouseDown does not see the second press.
  if (clicks_.press(std::chrono::steady_clock::now(), position)) {
    dispatch(InputEvent{InputEvent::DoubleClick{button, position}});
  } else {
    dispatch(InputEvent{InputEvent::MouseDown{button, position}});
  }
  request_redraw();
}

// A release is reported the same way after a MouseDown and after a DoubleClick.
void SecondaryWindow::button_released(const SDL_Event& event) {
  dispatch(InputEvent{InputEvent::MouseUp{button_of(event.button.button), button_position(event)}});
  request_redraw();
}

}  // namespace qelt2::app::handler
