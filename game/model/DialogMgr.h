#pragma once
// Every dialog a layout can name before or after its board, read once at start-up from "dialog".
#include <map>
#include <string>
#include <vector>

namespace model {

class DialogMgr {
public:
    struct Dialog {
        std::string Character;             // picture "gfx/character/" + Character
        std::string Sound;                 // played when the dialog starts; "" = none
        std::vector<std::string> Speeches; // string-table keys, in order
    };

    // Empties Dialogs and reads the dialog table. A missing or malformed document leaves it
    // empty and answers false. A dialog without speeches is left out; one missing "name",
    // "character" or "sound", with a speech missing "str", or with a name already taken is
    // logged and skipped (the first of a name wins).
    bool load();

    std::map<std::string, Dialog, std::less<>> Dialogs;
};

} // namespace model
