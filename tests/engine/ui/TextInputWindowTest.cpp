// The window platform opens the system's text input only while an input field has the
// keyboard, and the text it reports reaches the field (SDL's offscreen video driver).
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/app/EngineComponents.h"
#include "engine/core/Engine.h"
#include "engine/present/WindowPlatform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace {

TEST(TextInputWindow, TheSystemTextInputIsOpenWhileAFieldIsFocused) {
    WindowConfig wc;
    wc.width = 320;
    wc.height = 180;
    wc.renderer = render::Renderer::Kind::Software;
    wc.maxFramesPerSecond = 240;
    auto w = WindowPlatform::create(wc);
    ASSERT_NE(w, nullptr);
    // The engine takes ownership of the platform on the next line and leaves w empty, so this
    // plain pointer is what describeScreen is called through afterwards.
    WindowPlatform* window = w.get();
    Engine engine(EngineConfig{}, std::move(w));
    installEngineParts(engine);
    window->describeScreen(engine.screen());
    GameObject& canvas = engine.world().createObject("Canvas");
    canvas.addComponent<Canvas>();
    GameObject& fieldObject = engine.world().createObject("field", &canvas);
    fieldObject.addComponent<RectTransform>().sizeDelta = {200, 40};
    fieldObject.addComponent<Image>();
    auto& field = fieldObject.addComponent<InputField>();
    engine.step();
    EXPECT_FALSE(SDL_IsTextInputActive());

    // Focusing the field only changes the engine's state; SDL's own state is read after the
    // following step, which gives the platform a frame to act on it.
    field.activateInputField();
    engine.step();
    EXPECT_TRUE(SDL_IsTextInputActive());
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // Three Cyrillic letters are six bytes of UTF-8, which fit the event's fixed array with their
    // terminator; a longer text would be cut.
    SDL_strlcpy(e.text.text, "Жук", sizeof e.text.text);
    // SDL copies the event into its queue and returns 1; a filtered event gives 0.
    ASSERT_EQ(SDL_PushEvent(&e), 1);
    engine.step();
    EXPECT_EQ(field.text, "Жук");

    field.deactivateInputField();
    engine.step();
    EXPECT_FALSE(SDL_IsTextInputActive());
}

} // namespace
