/*
 * Turns a frame's typed text and key presses into edits of one UTF-8 string. Outside text goes
 * through cleaned and the character limit, whether it replaces everything in setText or lands at
 * the caret in insert. The caret is a byte offset, so the boundary helpers move it by whole
 * characters. Pointer presses, selection and code all focus the field through activateInputField,
 * and the ways an edit ends meet in deactivateInputField. Both finish by bringing the child
 * elements up to date in refreshParts, which update also runs each frame.
 */
#include "engine/ui/InputField.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The length of the well-formed UTF-8 sequence at s[i], or 0 when it is not one.
size_t sequenceLength(std::string_view s, size_t i) {
    const auto c = static_cast<unsigned char>(s[i]);
    // The high bits of the first byte give the length: 0xC3 >> 5 is 0x6, so two bytes. A
    // continuation byte matches no pattern and gives 0.
    size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    // A sequence cut off by the end of the view is refused here, which also keeps the loop below
    // inside the view.
    if (n == 0 || i + n > s.size()) return 0;
    for (size_t k = 1; k < n; ++k) {
        if (!isContinuation(static_cast<unsigned char>(s[i + k]))) return 0;
    }
    return n;
}

// Printable characters only: control characters (line breaks, tabs) do not belong in a name.
std::string cleaned(std::string_view s) {
    std::string out;
    for (size_t i = 0; i < s.size();) {
        const size_t n = sequenceLength(s, i);
        if (n == 0) {
            // Skips one byte only, so reading picks up again at the next good character: C3 41
            // loses the C3 and keeps the A.
            ++i;
            continue;
        }
        if (!(n == 1 && (static_cast<unsigned char>(s[i]) < 0x20 || s[i] == 0x7F))) out.append(s.substr(i, n));
        i += n;
    }
    return out;
}

// Counts the bytes that start a character, so "aé", three bytes long, gives 2. This relies on text
// that cleaned has passed.
size_t characters(std::string_view s) {
    size_t n = 0;
    for (const char c : s) n += isContinuation(static_cast<unsigned char>(c)) ? 0 : 1;
    return n;
}

// From offset 3 in "aé" it steps to 2, finds a continuation byte and stops at 1. At 0 it stays at
// 0.
size_t previousBoundary(std::string_view s, size_t i) {
    if (i == 0) return 0;
    --i;
    while (i > 0 && isContinuation(static_cast<unsigned char>(s[i]))) --i;
    return i;
}

size_t nextBoundary(std::string_view s, size_t i) {
    if (i >= s.size()) return s.size();
    ++i;
    while (i < s.size() && isContinuation(static_cast<unsigned char>(s[i]))) ++i;
    return i;
}

} // namespace

void InputField::describe(ComponentFields<InputField>& f) {
    describeBase(f);
    f.field("text", &InputField::text)
        .field("characterLimit", &InputField::characterLimit)
        .field("textComponent", &InputField::textComponent)
        .field("placeholder", &InputField::placeholder)
        .field("focusedPicture", &InputField::focusedPicture);
}

// An assigned reference wins over the child found by name. The result may be null, which callers
// must check.
Text* InputField::shownText() const {
    if (Text* t = textComponent.get()) return t;
    if (GameObject* c = gameObject().findChild("Text")) return c->getComponent<Text>();
    return nullptr;
}

Graphic* InputField::placeholderGraphic() const {
    if (Graphic* g = placeholder.get()) return g;
    if (GameObject* c = gameObject().findChild("Placeholder")) return c->getComponent<Graphic>();
    return nullptr;
}

void InputField::awake() {
    Selectable::awake();
    setText(text);
    refreshParts();
}

// cleaned makes a copy first, so awake can pass the field's own text to be cleaned and cut.
void InputField::setText(std::string_view t) {
    std::string s = cleaned(t);
    if (characterLimit > 0) {
        size_t count = 0, end = 0;
        while (end < s.size() && count < size_t(characterLimit)) end = nextBoundary(s, end), ++count;
        s.resize(end);
    }
    // Compared before the move below empties s. Setting the same text again still puts the caret
    // at the end but raises no event.
    const bool changed = s != text;
    text = std::move(s);
    mCaret = text.size();
    refreshParts();
    if (changed) onValueChanged(text);
}

void InputField::insert(std::string_view utf8) {
    std::string add = cleaned(utf8);
    if (characterLimit > 0) {
        // The comparison comes before the subtraction because size_t would wrap when the text is
        // already over the limit. With a limit of 5 and 4 characters present, room is 1 and "abc"
        // adds just "a".
        const size_t room = size_t(characterLimit) > characters(text) ? size_t(characterLimit) - characters(text) : 0;
        size_t count = 0, end = 0;
        while (end < add.size() && count < room) end = nextBoundary(add, end), ++count;
        add.resize(end);
    }
    if (add.empty()) return;
    text.insert(mCaret, add);
    mCaret += add.size();
    onValueChanged(text);
}

void InputField::activateInputField() {
    if (!isInteractable()) return;
    if (EventSystem* es = EventSystem::current()) es->setSelectedGameObject(&gameObject());
    // Tested after the selection, since onSelect can already have focused the field by then. A
    // field that has focus keeps its caret and blink phase.
    if (!mFocused) {
        mFocused = true;
        mCaret = text.size();
        mBlink = 0;
    }
    refreshParts();
}

void InputField::deactivateInputField() {
    if (!mFocused) return;
    // Cleared first, so a handler of the end of the edit may focus the field again.
    mFocused = false;
    refreshParts();
    // A copy, so a handler that calls setText doesn't change the string being reported to the
    // handlers.
    const std::string ended = text;
    onEndEdit(ended);
}

void InputField::onSelect() {
    if (!mFocused) activateInputField();
}

void InputField::onDeselect() { deactivateInputField(); }

void InputField::onDisable() {
    // Disabling during an edit counts as its end, so onEndEdit is raised here too.
    deactivateInputField();
    Selectable::onDisable();
}

bool InputField::handlesPointer(PointerEventKind kind) const { return Selectable::handlesPointer(kind); }

void InputField::onPointerEvent(PointerEventKind kind, const PointerEventData& data) {
    Selectable::onPointerEvent(kind, data);
    // After Enter the object is still selected, and a new press may bring no onSelect, so the
    // press focuses the field itself.
    if (kind == PointerEventKind::Down && isInteractable() && !mFocused) activateInputField();
}

void InputField::update() {
    Selectable::update();
    if (mFocused && !isInteractable()) deactivateInputField();
    if (mFocused) {
        const Input& in = input();
        mBlink += time().deltaTime();
        if (!in.inputString().empty()) insert(in.inputString());
        // Measured after insert, which raises its own onValueChanged. Backspace and Delete only
        // shorten the text, so a changed size is enough to detect them, and both in one frame
        // raise one event.
        const size_t before = text.size();
        if (in.keyDown(Key::Backspace) && mCaret > 0) {
            const size_t from = previousBoundary(text, mCaret);
            text.erase(from, mCaret - from);
            mCaret = from;
        }
        if (in.keyDown(Key::Delete) && mCaret < text.size()) text.erase(mCaret, nextBoundary(text, mCaret) - mCaret);
        if (text.size() != before) onValueChanged(text);
        // The caret stays lit while the player types.
        if (text.size() != before || !in.inputString().empty()) mBlink = 0;
        if (in.keyDown(Key::Left)) mCaret = previousBoundary(text, mCaret);
        if (in.keyDown(Key::Right)) mCaret = nextBoundary(text, mCaret);
        if (in.keyDown(Key::Home)) mCaret = 0;
        if (in.keyDown(Key::End)) mCaret = text.size();
        // Handled last, so typing and deletions from the same frame are in the text that onEndEdit
        // reports.
        if (in.keyDown(Key::Enter)) deactivateInputField();
    }
    // Runs without focus too, so a direct write to text shows after the next update.
    refreshParts();
}

void InputField::refreshParts() {
    if (Text* t = shownText()) {
        t->text = text;
        // The caret blinks about twice a second while the field has the keyboard.
        const bool caretOn = mFocused && std::fmod(mBlink, 1.0f) < 0.5f;
        // A mBlink of 2.3 leaves 0.3 and passes the caret's offset; 2.7 leaves 0.7 and passes -1
        // for no caret.
        t->setCaret(caretOn ? int(mCaret) : -1);
    }
    if (Graphic* p = placeholderGraphic()) p->setEnabled(text.empty());
    if (!focusedPicture.empty()) {
        // In update this follows Selectable::refreshLook, so while focused this picture replaces
        // the one chosen for the state.
        if (auto* image = dynamic_cast<Image*>(target())) image->setOverridePicture(mFocused ? focusedPicture : "");
    }
}

} // namespace engine
