#include "platform/gamepad.h"

#include <SDL.h>

#include <map>

#include "platform/os.h"
#include "platform/os_state.h"
#include "platform/sdl_owners.h"

namespace platform {

namespace {

// SDL's numbers of the buttons, in PadButton's order.
constexpr SDL_GameControllerButton SdlButtons[] = {
    SDL_CONTROLLER_BUTTON_A,       SDL_CONTROLLER_BUTTON_B,         SDL_CONTROLLER_BUTTON_X,
    SDL_CONTROLLER_BUTTON_Y,       SDL_CONTROLLER_BUTTON_BACK,      SDL_CONTROLLER_BUTTON_START,
    SDL_CONTROLLER_BUTTON_DPAD_UP, SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDL_CONTROLLER_BUTTON_DPAD_LEFT,
    SDL_CONTROLLER_BUTTON_DPAD_RIGHT,
};

// The key of an SDL button; 0 for one the game does not use.
int KeyOfSdlButton(int sdlButton) {
  for (size_t i = 0; i < sizeof SdlButtons / sizeof SdlButtons[0]; ++i)
    if (SdlButtons[i] == sdlButton) return GamepadKeyFor(static_cast<PadButton>(i));
  return 0;
}

constexpr int StickPress = 32767 / 3;
constexpr int StickRelease = 32767 / 6;

struct GameControllerDeleter {
  void operator()(SDL_GameController* c) const { SDL_GameControllerClose(c); }
};
using GameControllerPtr = std::unique_ptr<SDL_GameController, GameControllerDeleter>;

// Open pads by joystick instance id, with the side their left stick is on.
struct Pad {
  GameControllerPtr controller;
  int stickSide = 0;
};
std::map<SDL_JoystickID, Pad>& Pads() {
  static std::map<SDL_JoystickID, Pad> pads;
  return pads;
}

// Where a pad's keys go: the keyboard's window, else the newest enabled one
// (a dialog stands over the game window it disables).
OsWindow* PadTarget() {
  if (SDL_Window* focused = SDL_GetKeyboardFocus())
    if (OsWindow* w = WindowBySdlId(SDL_GetWindowID(focused))) return w;
  OsWindow* newest = nullptr;
  std::lock_guard<std::mutex> lock(LayerMutex());
  for (const auto& [id, w] : WindowsById())
    if (w->enabled && !w->destroying) newest = w;
  return newest;
}

void SendPadKey(int key, bool down) {
  if (key == 0) return;
  SetKeyHeld(key, down);
  QueueInput(PadTarget(), down ? WM_KEYDOWN : WM_KEYUP, static_cast<WPARAM>(key), 0);
}

}  // namespace

int GamepadKeyFor(PadButton button) {
  switch (button) {
    case PadButton::A: return VK_GAMEPAD_A;
    case PadButton::B: return VK_GAMEPAD_B;
    case PadButton::Start: return VK_GAMEPAD_MENU;
    case PadButton::DpadUp: return VK_GAMEPAD_DPAD_UP;
    case PadButton::DpadDown: return VK_GAMEPAD_DPAD_DOWN;
    case PadButton::DpadLeft: return VK_GAMEPAD_DPAD_LEFT;
    case PadButton::DpadRight: return VK_GAMEPAD_DPAD_RIGHT;
    default: return 0;
  }
}

int StickSideAfter(int side, int value) {
  if (value >= StickPress) return 1;
  if (value <= -StickPress) return -1;
  if (value > -StickRelease && value < StickRelease) return 0;
  return side;
}

void StartGamepads() {
  // No pad support is no error: the keyboard and the mouse still play.
  if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void StopGamepads() {
  Pads().clear();
  if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool TranslateGamepadEvent(const SDL_Event& ev) {
  switch (ev.type) {
    case SDL_CONTROLLERDEVICEADDED: {
      // which: a device index here, an instance id in every later event.
      SDL_GameController* c = SDL_GameControllerOpen(ev.cdevice.which);
      if (c) Pads()[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c))].controller.reset(c);
      return true;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
      auto it = Pads().find(ev.cdevice.which);
      if (it == Pads().end()) return true;
      // A pad pulled out with its stick pushed lets its key go.
      if (it->second.stickSide != 0)
        SendPadKey(it->second.stickSide < 0 ? VK_GAMEPAD_LEFT_THUMBSTICK_LEFT : VK_GAMEPAD_LEFT_THUMBSTICK_RIGHT, false);
      Pads().erase(it);
      return true;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      SendPadKey(KeyOfSdlButton(ev.cbutton.button), ev.type == SDL_CONTROLLERBUTTONDOWN);
      return true;
    case SDL_CONTROLLERAXISMOTION: {
      if (ev.caxis.axis != SDL_CONTROLLER_AXIS_LEFTX) return true;
      auto it = Pads().find(ev.caxis.which);
      if (it == Pads().end()) return true;
      const int before = it->second.stickSide, after = StickSideAfter(before, ev.caxis.value);
      if (after == before) return true;
      it->second.stickSide = after;
      if (before != 0) SendPadKey(before < 0 ? VK_GAMEPAD_LEFT_THUMBSTICK_LEFT : VK_GAMEPAD_LEFT_THUMBSTICK_RIGHT, false);
      if (after != 0) SendPadKey(after < 0 ? VK_GAMEPAD_LEFT_THUMBSTICK_LEFT : VK_GAMEPAD_LEFT_THUMBSTICK_RIGHT, true);
      return true;
    }
    default:
      return false;
  }
}

int AttachVirtualGamepadForTests() {
  // Headless test windows never have the focus, without which SDL drops pad events.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  StartGamepads();
  const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                              SDL_CONTROLLER_BUTTON_MAX, 0);
  if (index < 0) return -1;
  return SDL_JoystickGetDeviceInstanceID(index);
}

void SetVirtualGamepadButtonForTests(int pad, PadButton button, bool down) {
  if (SDL_Joystick* j = SDL_JoystickFromInstanceID(pad))
    SDL_JoystickSetVirtualButton(j, SdlButtons[static_cast<size_t>(button)], down ? 1 : 0);
}

void SetVirtualGamepadStickForTests(int pad, int value) {
  if (SDL_Joystick* j = SDL_JoystickFromInstanceID(pad))
    SDL_JoystickSetVirtualAxis(j, SDL_CONTROLLER_AXIS_LEFTX, static_cast<Sint16>(value));
}

void DetachVirtualGamepadForTests(int pad) {
  for (int i = 0; i < SDL_NumJoysticks(); ++i)
    if (SDL_JoystickGetDeviceInstanceID(i) == pad) SDL_JoystickDetachVirtual(i);
}

}  // namespace platform
