/*
 * Translates a key into a show action and tells the caller through `consumed` whether the dialog
 * may still handle it.
 */
#include "player/commands/core/KeyCommands.h"

namespace player {

KeyAction ActionForKey(ShowKey key, bool navigationEnabled, bool& consumed) {
    consumed = true;
    // Turns a step into None but leaves `consumed` true: Right during a load neither steps nor
    // reaches the dialog.
    const auto step = [&](KeyAction action) {
        return navigationEnabled ? action : KeyAction::None;
    };
    switch (key) {
    case ShowKey::PageUp:
    case ShowKey::Right:
        return step(KeyAction::Forward);
    case ShowKey::PageDown:
    case ShowKey::Left:
        return step(KeyAction::Backward);
    case ShowKey::Home:
        return step(KeyAction::First);
    case ShowKey::End:
        return step(KeyAction::Last);
    case ShowKey::Space:
        return KeyAction::StopAdvance;
    case ShowKey::I:
        return KeyAction::ToggleInfo;
    case ShowKey::Enter:
        return KeyAction::PressDefaultButton;
    case ShowKey::Escape:
        return KeyAction::Close;
    case ShowKey::Other:
        // Leaves the switch for the one path that hands the key back.
        break;
    }
    consumed = false;
    return KeyAction::None;
}

} // namespace player
