/*
 * Asks for a player name in a panel, cleans what was typed, and accepts it only if it is not
 * empty, can be drawn and, outside SingleNameMode, is not already taken. The field's end of edit,
 * the ok button and tryEndEdit all lead to handleEndEdit, which either shows an error or hides the
 * window. ErrorEnabled links them: while it is set, the ok button does nothing and tryEndEdit goes
 * back to editing instead of judging again.
 */
#include "game/ui/NameRequestWindow.h"

#include <cstdint>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/core/GameScript.h"
#include "game/ui/SimpleButtonScript.h"

namespace ui {
namespace {

// One code point of well-formed UTF-8 at s[i] and its length; length 0 for a broken sequence.
std::pair<uint32_t, size_t> decode(std::string_view s, size_t i) {
    const auto c = static_cast<unsigned char>(s[i]);
    // The lead byte's high bits give the length: 0xC3 >> 5 is 0x6, so two bytes. A stray
    // continuation byte such as 0xA9 matches no case and gives 0.
    const size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (n == 0 || i + n > s.size()) return {0, 0};
    uint32_t cp = n == 1 ? c : n == 2 ? (c & 0x1Fu) : n == 3 ? (c & 0x0Fu) : (c & 0x07u);
    for (size_t k = 1; k < n; ++k) {
        const auto d = static_cast<unsigned char>(s[i + k]);
        if ((d & 0xC0) != 0x80) return {0, 0};
        // Each continuation byte adds six bits: C3 A9 starts as 0x03 and becomes (0x03 << 6) |
        // 0x29 = 0xE9.
        cp = (cp << 6) | (d & 0x3Fu);
    }
    return {cp, n};
}

// Characters that draw nothing and only steer or break text: C0 and C1 controls, the zero-width
// and direction marks, the byte-order mark, and the non-characters. XML cannot even carry the
// C0 controls, so a name with one could not be read back from the profile list.
bool isInvisible(uint32_t cp) {
    return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F) || (cp >= 0x200B && cp <= 0x200F) ||
           (cp >= 0x202A && cp <= 0x202E) || (cp >= 0x2060 && cp <= 0x206F) || cp == 0xFEFF || cp == 0xFFFE ||
           cp == 0xFFFF || (cp >= 0xD800 && cp <= 0xDFFF);
}

bool isRightToLeft(uint32_t cp) {
    return (cp >= 0x0590 && cp <= 0x08FF) || (cp >= 0xFB1D && cp <= 0xFDFF) || (cp >= 0xFE70 && cp <= 0xFEFF) ||
           (cp >= 0x10800 && cp <= 0x10FFF) || (cp >= 0x1E800 && cp <= 0x1EFFF);
}

} // namespace

// Invisible characters go before the trim, so spaces hidden behind them are trimmed too. Cleaning
// a result again leaves it unchanged, which lets handleEndEdit accept it on the next pass.
std::string NameRequestWindow::cleanName(std::string_view typed) {
    std::string kept;
    for (size_t i = 0; i < typed.size();) {
        const auto [cp, n] = decode(typed, i);
        if (n == 0) {
            // Skipping a single byte keeps a good character after a broken lead: C3 41 loses C3
            // but keeps the A.
            ++i;
            continue;
        }
        if (!isInvisible(cp)) kept.append(typed.substr(i, n));
        i += n;
    }
    const size_t first = kept.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    kept = kept.substr(first, kept.find_last_not_of(' ') - first + 1);
    size_t count = 0;
    for (size_t i = 0; i < kept.size(); ++count) {
        if (count == MAXNAMELENGTH) {
            // Here i is the start of the first code point over the limit, so the cut never splits
            // a character.
            kept.resize(i);
            break;
        }
        // The length is never 0 here, because only whole sequences were kept; otherwise this loop
        // would not advance.
        i += decode(kept, i).second;
    }
    // Cutting may leave a space at the new end.
    return kept.substr(0, kept.find_last_not_of(' ') + 1);
}

// An empty name passes the loop, so handleEndEdit tests for emptiness first. Right-to-left letters
// are refused even if the font has them.
bool NameRequestWindow::isShowable(std::string_view name) {
    for (size_t i = 0; i < name.size();) {
        const auto [cp, n] = decode(name, i);
        if (n == 0 || isRightToLeft(cp)) return false;
        i += n;
    }
    return engine::FontLibrary::shared().canDraw(NAMEFONT, name);
}

void NameRequestWindow::show() {
    GameScript = core::GameScript::find();
    engine::GameObject* panel = createPanel(PREF);
    if (!panel) return;
    setPanelText("caption", "enter_name");
    setPanelText("InputField/Placeholder", "type_name");
    if (engine::GameObject* o = panel->find("InputField")) NameInput = o->getComponent<engine::InputField>();
    if (engine::InputField* input = NameInput.get()) {
        input->setText(InitialPlayerName);
        // Enter ends an edit to accept it; a press elsewhere (a click beside the window, the ok
        // button) ends it too, and is only judged: the fader's click must not accept a name.
        input->onEndEdit.add(whileHeld([this](const std::string& t) {
            engine::Engine* e = engine::Engine::current();
            const bool enter =
                e && (e->input().keyDown(engine::Key::Enter) || e->input().keyDown(engine::Key::GamepadA));
            handleEndEdit(t, enter);
        }));
    }
    if (engine::GameObject* o = panel->find("ok_button")) OkButton = o->getComponent<SimpleButtonScript>();
    wireButton("ok_button", "ok", [this] { handleOkClick(); });
    hideError();
    applyAppear(true, false);
    forceBeginEdit();
}

void NameRequestWindow::tryEndEdit() {
    if (ErrorEnabled) {
        forceBeginEdit();
        return;
    }
    if (engine::InputField* input = NameInput.get()) handleEndEdit(input->text, true);
}

// Clearing the flag lets the ok button judge again; the error text itself stays visible until the
// next judgement.
void NameRequestWindow::forceBeginEdit() {
    ErrorEnabled = false;
    if (engine::InputField* input = NameInput.get()) input->activateInputField();
}

// Text altered by cleaning is written back and never closes the window in the same call. With "
// Ann", the first Enter only turns the field into "Ann"; the second finds nothing changed and
// closes.
void NameRequestWindow::handleEndEdit(const std::string& typed, bool mayClose) {
    if (Closed()) return;
    NameText = cleanName(typed);
    const bool changed = NameText != typed;
    engine::InputField* input = NameInput.get();
    if (changed && input) {
        input->setText(NameText);
        input->activateInputField();
    }
    core::GameScript* game = GameScript.get();
    if (NameText.empty()) {
        showError("error_name.empty");
    } else if (!isShowable(NameText)) {
        showError("error_name.letters");
    } else if (SingleNameMode || !game || !game->ProfileMgr.getProfileByName(NameText)) {
        hideError();
        if (!changed && mayClose) hide(true);
    } else {
        showError("error_name.exist");
    }
}

void NameRequestWindow::handleOkClick() {
    // If the press on the button has already ended the edit with an error, the click must not
    // judge the same text again.
    if (ErrorEnabled || !CurrentPanel || Closed()) return;
    if (engine::InputField* input = NameInput.get()) handleEndEdit(input->text, true);
}

void NameRequestWindow::showError(std::string_view key) {
    engine::GameObject* panel = CurrentPanel.get();
    engine::GameObject* o = panel ? panel->find("error") : nullptr;
    if (auto* t = o ? o->getComponent<engine::Text>() : nullptr) t->setEnabled(true);
    setPanelText("error", key);
    ErrorEnabled = true;
}

// The flag is cleared even without a panel or label, so an error from an earlier showing cannot
// block the ok button.
void NameRequestWindow::hideError() {
    engine::GameObject* panel = CurrentPanel.get();
    engine::GameObject* o = panel ? panel->find("error") : nullptr;
    if (auto* t = o ? o->getComponent<engine::Text>() : nullptr) t->setEnabled(false);
    ErrorEnabled = false;
}

} // namespace ui
