#pragma once
// The studio's other games: one banner per game of the promotion service in the panel's
// "grid" (children beyond the games are hidden, games beyond the children are not shown), each
// with the game's name under it as plain text. A click on a banner opens that game's page in
// the player's browser (http and https only). The main menu opens it with a plain constructor.
#include <map>
#include <string>

#include "game/ui/UIWindow.h"

namespace services {

class MoreGamesWindow : public ui::UIWindow {
public:
    static constexpr const char* TEMPLATE = "prefabs/ui/dialog_moregames_pref";
    // Longest name shown under a banner, in characters.
    static constexpr size_t MAX_NAME_CHARS = 40;

    // Banner object name to the page it opens.
    std::map<std::string, std::string> Links;

    MoreGamesWindow() = default;

    void show();
    void appear();
    // Opens the page of the banner the interface has selected (the one just clicked).
    void bannerClick();
    void handleCloseClick();

    // A feed name as a banner's caption: control characters dropped, cut to MAX_NAME_CHARS
    // with an ellipsis.
    static std::string caption(std::string_view name);
};

} // namespace services
