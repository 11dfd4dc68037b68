// The four looks of every button must tell the player what the button will do: each differs
// from the normal look, hover is lighter, pressed darker, disabled greyer.
#include <gtest/gtest.h>

#include <string>

#include "BakedImage.h"
#include "PictureTable.h"

namespace {

TEST(ButtonLooks, HoverPressedAndDisabledReadAsSuch) {
  PictureTable table;
  std::vector<std::string> errors;
  ASSERT_TRUE(table.load(std::string(TEST_CONTENT_DIR) + "/art/README.md", errors));
  const std::string suffix = "_normal";
  int buttons = 0;
  for (const auto& [name, row] : table.pictures()) {
    if (name.size() <= suffix.size() || name.compare(name.size() - suffix.size(), suffix.size(),
                                                     suffix) != 0) {
      continue;
    }
    const std::string stem = name.substr(0, name.size() - suffix.size());
    SCOPED_TRACE(stem);
    auto load = [&](const std::string& look, BakedImage& img) {
      EXPECT_TRUE(table.pictures().count(stem + "_" + look)) << "no " << look << " look named";
      return img.load(std::string(TEST_BAKED_DIR) + "/" + stem + "_" + look + ".png");
    };
    BakedImage normal, hover, pressed, disabled;
    ASSERT_TRUE(load("normal", normal) && load("hover", hover) && load("pressed", pressed) &&
                load("disabled", disabled));
    ++buttons;
    for (const BakedImage* other : {&hover, &pressed, &disabled}) {
      EXPECT_GT(normal.difference(*other), 4.0);
    }
    EXPECT_GT(hover.meanLuminance(), normal.meanLuminance() + 8);
    EXPECT_LT(pressed.meanLuminance(), normal.meanLuminance() - 8);
    EXPECT_LT(disabled.meanSaturation(), normal.meanSaturation() * 0.5);
  }
  EXPECT_GE(buttons, 10) << "the README names fewer buttons than the game has";
}

}  // namespace
