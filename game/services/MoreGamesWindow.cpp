/*
 * Fills the panel's grid with one banner per promoted game and opens a game's page on a click.
 * show pairs grid cells with games by index and records each cell's link under the cell's name.
 * bannerClick later finds the link through the name of the selected object, so the two depend on
 * the same names.
 */
#include "game/services/MoreGamesWindow.h"

#include <memory>

#include "common/Log.h"
#include "engine/platform/SystemBrowser.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/services/PromoServiceScript.h"

namespace services {

void MoreGamesWindow::show() {
    // An open panel is kept, so a second call does not rebuild it or add listeners twice.
    if (CurrentPanel.get()) return;
    engine::GameObject* panel = createPanel(TEMPLATE);
    if (!panel) return;
    setPanelText("text", "moregames");
    wireButton("close_button", "", [this] { handleCloseClick(); });

    Links.clear();
    static const std::vector<PromoServiceScript::GameDefinition> none;
    // Without the promotion service the list is empty, and each cell is hidden.
    const auto& games = PromoServiceScript::Instance ? PromoServiceScript::Instance->GameDefinitions : none;
    engine::GameObject* grid = panel->find("grid");
    const size_t cells = grid ? grid->childCount() : 0;
    std::weak_ptr<ui::UIWindow> self = weak_from_this();
    for (size_t i = 0; i < cells; ++i) {
        engine::GameObject* cell = grid->child(i);
        // With 6 cells and 4 games, cells 0 to 3 are filled and cells 4 and 5 are hidden.
        if (i >= games.size()) {
            cell->setActive(false);
            continue;
        }
        const PromoServiceScript::GameDefinition& game = games[i];
        if (auto* image = cell->getComponent<engine::Image>()) image->setPicture(game.PictureKey);
        if (engine::GameObject* label = cell->find("name"))
            if (auto* text = label->getComponent<engine::Text>()) text->setText(caption(game.Name));
        if (auto* button = cell->getComponent<engine::Button>()) {
            // As with the panel's other buttons: a click after the window was let go does nothing.
            button->onClick.add([self] {
                if (const auto window = std::static_pointer_cast<MoreGamesWindow>(self.lock())) window->bannerClick();
            });
        }
        // Cell names must differ within the grid: with two alike, the later link would replace the
        // earlier one.
        Links[cell->name()] = game.Link;
    }
    appear();
}

void MoreGamesWindow::appear() { applyAppear(true, false); }

// The listener does not say which banner was clicked, so the selection decides. No event system,
// no selection or an object that is not a banner opens nothing.
void MoreGamesWindow::bannerClick() {
    const engine::EventSystem* events = engine::EventSystem::current();
    const engine::GameObject* selected = events ? events->currentSelectedGameObject() : nullptr;
    if (!selected) return;
    const auto it = Links.find(selected->name());
    if (it == Links.end()) return;
    // The browser launcher refuses anything but http and https and takes no shell.
    engine::platform::SystemBrowser::open(it->second);
}

void MoreGamesWindow::handleCloseClick() { hide(false); }

std::string MoreGamesWindow::caption(std::string_view name) {
    std::string out;
    size_t chars = 0;
    for (size_t i = 0; i < name.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(name[i]);
        if (c < 0x20 || c == 0x7f) continue;
        const bool starts = (c & 0xc0) != 0x80; // a UTF-8 character begins here
        // Tested before the character is added: a name of exactly 40 characters stays whole, and
        // the start of a 41st returns the first 40 plus the ellipsis. Continuation bytes are not
        // counted, so a multi-byte character is never split by the cut.
        if (starts && chars == MAX_NAME_CHARS) return out + "\u2026";
        if (starts) ++chars;
        out.push_back(char(c));
    }
    return out;
}

} // namespace services
