#pragma once

namespace semailles::platform {
class GameObject;
}

namespace semailles::frontend {

// The credits over the main menu ("PanelCredit", closed by "BtnFermerCredit"); hidden until shown.
platform::GameObject& addCreditsPanel(platform::GameObject& parent);

} // namespace semailles::frontend
