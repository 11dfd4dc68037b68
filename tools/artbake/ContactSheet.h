#pragma once

#include <string>
#include <vector>

namespace artbake {

// A review sheet: every picture of one set side by side with its name, on a neutral ground.
// The small-grey form shows each picture at the board's smallest tile size in greyscale, the
// way a colour-blind player meets the faces on a crowded board.
class ContactSheet {
public:
    struct Entry {
        std::string label;
        std::string file; // the baked PNG or JPEG
    };

    static ContactSheet overview(std::string title);
    static ContactSheet smallGrey(std::string title, int width);
    // The hidden objects as the icon bar shows them: in colour, each fitted into a small square.
    static ContactSheet icons(std::string title, int size);

    void add(Entry entry) { mEntries.push_back(std::move(entry)); }
    bool write(const std::string& path, std::string& error) const;

private:
    ContactSheet(std::string title, int boxW, int boxH, bool grey)
        : mTitle(std::move(title)), mBoxW(boxW), mBoxH(boxH), mGrey(grey) {}

    std::string mTitle;
    int mBoxW;
    int mBoxH;
    bool mGrey;
    int mColumns = 8;
    std::vector<Entry> mEntries;
};

} // namespace artbake
