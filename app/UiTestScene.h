#pragma once
// A scene of one notice page, made for the UI tests and for trying the UI layer by hand
// (`bastion --scene UiTestScene`): it fades in, takes taps through a touch radius and shows a
// label with inline icons and coloured runs.

namespace bastion {

inline constexpr const char* UI_TEST_SCENE = "UiTestScene";

/// Registers "UiTestScene".
void RegisterUiTestScene();

} // namespace bastion
