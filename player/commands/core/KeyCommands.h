#pragma once
// What a key does in the show window.

namespace player {

enum class ShowKey { PageUp, PageDown, Right, Left, Home, End, Space, I, Enter, Escape, Other };

enum class KeyAction {
    None, ///< the dialog's own handling gets the key
    Forward,
    Backward,
    First,
    Last,
    StopAdvance,
    ToggleInfo,
    PressDefaultButton, ///< the default button steps forward
    Close,
};

/// The action for `key`; stepping keys do nothing while navigation is disabled
/// (a picture is being loaded) but are still taken from the dialog.
KeyAction ActionForKey(ShowKey key, bool navigationEnabled, bool& consumed);

} // namespace player
