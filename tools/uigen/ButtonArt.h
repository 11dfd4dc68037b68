#pragma once

#include <string>

namespace uigen {

// The raised buttons of the interface. A button is a disc (or a wide rounded bar) whose face
// sits up and to the right of its base, like a tile: the side shows to the lower left, the
// light catches the upper-right edge. Round buttons are 96 x 96 game pixels with the face
// centred on (51, 43); the close button is the same drawing at 64 x 64; wide buttons are
// 280 x 80 with the face (14, 7, 256, 56) and carry no text (the label is drawn over them).
class ButtonArt {
public:
    enum class State { Normal, Hover, Pressed, Disabled };
    enum class Family { Teal, Gold, Coral };

    static constexpr double kRoundSize = 96;
    static constexpr double kFaceX = 51, kFaceY = 43, kFaceR = 36;
    static constexpr double kDepth = 5; // the face lies this far up and to the right of its base

    static std::string round(const std::string& sign, Family family, State state, double size);
    static std::string wide(Family family, State state);
    // The sign alone at the face's place, for buttons that draw sign and base apart.
    static std::string icon(const std::string& sign);
    // The three layers of a cool-down button: the empty button, the face that the fill reveals
    // from the left, and the ring drawn over both.
    static std::string cooldownBack();
    static std::string cooldownFill();
    static std::string cooldownFrame();

    static const char* stateName(State state);

private:
    struct Look {
        std::string rim, side, faceA, faceB, highlight, sign, signShadow;
        bool lit = true;
        bool ring = false; // the warm ring of the look under the pointer
    };
    static Look look(Family family, State state);
    static std::string defs(const Look& l);
    static std::string disc(const Look& l, double faceShift);
    static std::string signAt(const std::string& sign, const Look& l, double x, double y);
};

} // namespace uigen
