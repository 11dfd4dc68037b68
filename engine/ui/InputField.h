#pragma once
// A one-line text the player types into. It takes the keyboard while focused: a press on it
// or activateInputField() from code focuses it (and selects it), the platform's text input
// (UTF-8, with an on-screen keyboard where there is one) is inserted at the caret, Backspace
// and Delete remove a character, Left, Right, Home and End move the caret. Enter or the loss
// of focus (a press elsewhere, another selection) ends the edit: onEndEdit reports the text,
// and a handler may focus the field again at once. The child "Placeholder" shows while the
// text is empty; the child "Text" shows the text and the caret.
//
// In a file:
//   <component type="InputField" text="" characterLimit="16" textComponent="Text"
//              placeholder="Placeholder" focusedPicture="gfx/ui/input_field_focus"/>
#include <string>
#include <string_view>

#include "engine/core/Multicast.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Text;

class InputField : public Selectable {
public:
    std::string text;
    int characterLimit = 0; // characters, 0 for no limit
    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    // The target picture while focused (empty keeps the picture).
    std::string focusedPicture;
    Multicast<const std::string&> onValueChanged;
    Multicast<const std::string&> onEndEdit;

    static void describe(ComponentFields<InputField>& f);

    // Replaces the text (cut to the limit, invalid UTF-8 dropped), caret at its end; no edit ends.
    void setText(std::string_view t);
    bool isFocused() const { return mFocused; }
    // Focuses the field from code: selects it and takes the keyboard.
    void activateInputField();
    // Ends the edit (onEndEdit) and gives the keyboard back; the selection stays.
    void deactivateInputField();
    // Byte offset of the caret in text.
    size_t caretPosition() const { return mCaret; }

    bool handlesPointer(PointerEventKind kind) const override;
    void onPointerEvent(PointerEventKind kind, const PointerEventData& data) override;
    void onSelect() override;
    void onDeselect() override;

protected:
    void awake() override;
    void update() override;
    void onDisable() override;

private:
    void insert(std::string_view utf8);
    void refreshParts();
    Text* shownText() const;
    Graphic* placeholderGraphic() const;
    bool mFocused = false;
    size_t mCaret = 0;
    float mBlink = 0;
};

} // namespace engine
