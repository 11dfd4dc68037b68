/*
 * Turns a run's header and lines into text and back. The format functions build text without
 * checking their input; the parse functions check each word and return either a complete value or
 * nullopt with a reason. read splits a file into lines, gives the first to parseHeader and the
 * rest to parseLine, and adds the rules that hold between neighbouring lines. Both directions
 * share the kind table, so what one side writes must stay readable by the other. RecordingPlatform
 * relies on that: it parses each event line it has formatted and drops those that are refused.
 */
#include "engine/input/InputRecording.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <tuple>
#include <type_traits>

#include "common/DataFile.h"

namespace engine {
namespace {

using Kind = InputEvent::Kind;

struct KindName {
    Kind kind;
    std::string_view name;
};
// Used by nameOf for writing and by parseLine for reading, so the two cannot disagree on a
// spelling. A new kind needs an entry here and a case in both switches; without the entry it would
// be written as an empty word, which parseLine refuses.
constexpr std::array<KindName, 13> kKinds = {{
    {Kind::TouchDown, "touch-down"},
    {Kind::TouchMove, "touch-move"},
    {Kind::TouchUp, "touch-up"},
    {Kind::TouchCancel, "touch-cancel"},
    {Kind::MouseMove, "mouse-move"},
    {Kind::MouseDown, "mouse-down"},
    {Kind::MouseUp, "mouse-up"},
    {Kind::Wheel, "wheel"},
    {Kind::Axis, "axis"},
    {Kind::KeyDown, "key-down"},
    {Kind::KeyUp, "key-up"},
    {Kind::Text, "text"},
    {Kind::ReleaseAll, "release-all"},
}};

// Limits on magnitude, so negative positions and amounts down to the same size are accepted too.
constexpr float MAX_POSITION = 1e6f;
constexpr float MAX_AMOUNT = 1e4f;
constexpr size_t MAX_WORD = 32;

std::string_view nameOf(Kind k) {
    for (const KindName& n : kKinds)
        if (n.kind == k) return n.name;
    return {};
}

// to_chars without a precision writes the shortest text that reads back as the same float,
// whatever the locale. A step of 4/240 s becomes 0.016666668 and a replay gets the identical bits.
// The buffer is larger than any such text, so the result code is not looked at.
void put(std::string& out, float v) {
    std::array<char, 32> buf;
    const auto r = std::to_chars(buf.data(), buf.data() + buf.size(), v);
    out.append(buf.data(), r.ptr);
}

template <typename T>
void putInt(std::string& out, T v) {
    // The largest uint64_t has 20 digits, so 24 characters are enough for the integers written
    // here.
    std::array<char, 24> buf;
    const auto r = std::to_chars(buf.data(), buf.data() + buf.size(), v);
    out.append(buf.data(), r.ptr);
}

// Takes an unsigned char because std::isalnum is undefined for negative values, which a plain char
// above 0x7f may be.
bool isWordChar(unsigned char c) { return std::isalnum(c) || c == '_' || c == '-' || c == '.' || c == '+'; }

bool isWord(std::string_view s, size_t maxBytes = MAX_WORD) {
    if (s.empty() || s.size() > maxBytes) return false;
    for (unsigned char c : s)
        if (!isWordChar(c)) return false;
    return true;
}

// Device kinds, languages, scene and axis names: letters, digits, '_' and '-' (a scene name
// becomes part of a resource path).
bool isName(std::string_view s, size_t maxBytes = MAX_WORD) {
    if (s.empty() || s.size() > maxBytes) return false;
    // With no '.' or '/' let through, a scene such as "../x" is refused.
    for (unsigned char c : s)
        if (!std::isalnum(c) && c != '_' && c != '-') return false;
    return true;
}

// Keeps text to a single word on a single line: a raw space would split it and a raw newline would
// end the line. It works byte by byte, so "a b%" becomes a%20b%25 and a two-byte UTF-8 character
// becomes two escapes.
std::string encodeText(std::string_view text) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if (c > 0x20 && c < 0x7f && c != '%') {
            out.push_back(char(c));
        } else {
            out.push_back('%');
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 15]);
        }
    }
    return out;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Reverses encodeText but also takes lower-case hex digits. The decoded bytes are not checked as
// UTF-8, which lets through a long paste that RecordingPlatform has cut in the middle of a
// character.
std::optional<std::string> decodeText(std::string_view s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c == '%') {
            // Both digits must exist: "%4" has size 2, so 0 + 2 >= 2 refuses it, while "%41"
            // passes.
            if (i + 2 >= s.size()) return std::nullopt;
            const int hi = hexDigit(s[i + 1]), lo = hexDigit(s[i + 2]);
            if (hi < 0 || lo < 0) return std::nullopt;
            out.push_back(char(hi * 16 + lo));
            // Skips the two digits; the loop's own step passes the '%'.
            i += 2;
        } else if (c > 0x20 && c < 0x7f) {
            out.push_back(char(c));
        } else {
            return std::nullopt;
        }
        // The limit counts decoded bytes. 256 bytes that are all escaped take 768 characters,
        // which still fits in MAX_LINE_BYTES.
        if (out.size() > InputRecording::MAX_TEXT_BYTES) return std::nullopt;
    }
    if (out.empty()) return std::nullopt;
    return out;
}

// Single spaces only: an empty word (two spaces, a space at either end) is an error later.
std::vector<std::string_view> splitWords(std::string_view line) {
    // The words are views into the caller's line and must not outlive it.
    std::vector<std::string_view> words;
    if (line.empty()) return words;
    size_t at = 0;
    for (;;) {
        const size_t end = line.find(' ', at);
        if (end == std::string_view::npos) {
            words.push_back(line.substr(at));
            return words;
        }
        words.push_back(line.substr(at, end - at));
        at = end + 1;
    }
}

// Accepts a word only if all of it is the number. from_chars skips no spaces and takes no leading
// '+', the end pointer check refuses "12x", and a value too large for T comes back as an error.
template <typename T>
std::optional<T> number(std::string_view s) {
    if (s.empty() || s.size() > 24) return std::nullopt;
    T v{};
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return std::nullopt;
    if constexpr (std::is_floating_point_v<T>) {
        // from_chars also reads "inf" and "nan", which would otherwise get into positions and
        // steps.
        if (!std::isfinite(v)) return std::nullopt;
    }
    return v;
}

std::optional<float> bounded(std::string_view s, float limit) {
    const auto v = number<float>(s);
    if (!v || std::fabs(*v) > limit) return std::nullopt;
    return v;
}

std::optional<std::pair<int, int>> screenSize(std::string_view w, std::string_view h) {
    const auto width = number<int>(w), height = number<int>(h);
    if (!width || !height || *width < 1 || *height < 1 || *width > InputRecording::MAX_SCREEN_SIDE ||
        *height > InputRecording::MAX_SCREEN_SIDE)
        return std::nullopt;
    return std::pair{*width, *height};
}

} // namespace

// The strings go in as they are, so the caller must supply values that parseHeader accepts: a
// space inside one would split it into two words. The order written here is fixed, though
// parseHeader takes the fields in any order.
std::string InputRecording::formatHeader(const Header& h) {
    std::string out(MAGIC);
    out += ' ';
    putInt(out, FORMAT);
    out += " seed=";
    putInt(out, h.seed);
    out += " device=" + h.device + " size=";
    putInt(out, h.width);
    out += 'x';
    putInt(out, h.height);
    out += " dpi=";
    put(out, h.dpi);
    out += " lang=" + h.language + " scene=" + h.scene + " content=" + h.content;
    return out;
}

std::optional<InputRecording::Header> InputRecording::parseHeader(std::string_view text, std::string& error) {
    if (text.size() > MAX_LINE_BYTES) {
        error = "the first line is too long";
        return std::nullopt;
    }
    const std::vector<std::string_view> words = splitWords(text);
    if (words.size() < 2 || words[0] != MAGIC) {
        error = "this is not an input recording";
        return std::nullopt;
    }
    // The comparison is with an optional, so a word that is no number differs from FORMAT as well
    // and ends in the same error.
    if (number<int>(words[1]) != FORMAT) {
        error = "the recording's format " + std::string(words[1]) + " is not " + std::to_string(FORMAT);
        return std::nullopt;
    }
    Header h;
    std::vector<std::string_view> seen;
    for (size_t i = 2; i < words.size(); ++i) {
        const size_t eq = words[i].find('=');
        const std::string_view key = words[i].substr(0, eq);
        // A word without '=' becomes a key with an empty value, which each field's check refuses.
        // A doubled space gives an empty key, which is reported as unknown.
        const std::string_view value = eq == std::string_view::npos ? std::string_view() : words[i].substr(eq + 1);
        for (std::string_view k : seen)
            if (k == key) {
                error = "the first line names " + std::string(key) + " twice";
                return std::nullopt;
            }
        seen.push_back(key);
        bool ok = true;
        if (key == "seed") {
            const auto v = number<uint64_t>(value);
            ok = v.has_value();
            if (ok) h.seed = *v;
        } else if (key == "device") {
            ok = isName(value);
            h.device = value;
        } else if (key == "size") {
            // Splits at the first 'x': "1920x1080" gives 1920 and 1080, while "1920x1080x2" fails
            // because "1080x2" is not a whole number.
            const size_t x = value.find('x');
            const auto size =
                x == std::string_view::npos ? std::nullopt : screenSize(value.substr(0, x), value.substr(x + 1));
            ok = size.has_value();
            if (ok) std::tie(h.width, h.height) = *size;
        } else if (key == "dpi") {
            const auto v = number<float>(value);
            ok = v && *v > 0 && *v <= 10000;
            if (ok) h.dpi = *v;
        } else if (key == "lang") {
            ok = isName(value);
            h.language = value;
        } else if (key == "scene") {
            ok = isName(value, 64);
            h.scene = value;
        } else if (key == "content") {
            ok = isWord(value, 128);
            h.content = value;
        } else {
            error = "the first line names an unknown value \"" + std::string(key) + "\"";
            return std::nullopt;
        }
        if (!ok) {
            error = "the first line's " + std::string(key) + " is not valid";
            return std::nullopt;
        }
    }
    // Repeated and unknown keys have already been refused, so after this loop each of the seven
    // stands exactly once and no default in Header passes for a recorded value.
    for (std::string_view key : {"seed", "device", "size", "dpi", "lang", "scene", "content"}) {
        bool found = false;
        for (std::string_view k : seen) found = found || k == key;
        if (!found) {
            error = "the first line has no " + std::string(key);
            return std::nullopt;
        }
    }
    return h;
}

// The result has no newline; the caller adds it. A line whose values parseLine would refuse is
// still formatted, so a caller that needs it readable must parse it back.
std::string InputRecording::formatLine(const Line& line) {
    std::string out;
    putInt(out, line.frame);
    out += ' ';
    put(out, line.step);
    out += ' ';
    switch (line.kind) {
    case Line::Kind::Step: out += "step"; return out;
    case Line::Kind::Quit: out += "quit"; return out;
    case Line::Kind::Size:
        out += "size ";
        putInt(out, line.width);
        out += ' ';
        putInt(out, line.height);
        return out;
    case Line::Kind::Input: break;
    }
    const InputEvent& e = line.event;
    out += nameOf(e.kind);
    auto position = [&] {
        out += ' ';
        put(out, e.position.x);
        out += ' ';
        put(out, e.position.y);
    };
    switch (e.kind) {
    case Kind::TouchDown:
    case Kind::TouchMove:
    case Kind::TouchUp:
    case Kind::TouchCancel:
        out += ' ';
        putInt(out, e.id);
        // A cancel carries only the finger, and an up carries a position only when the event had
        // one: "touch-up 2" or "touch-up 2 100 50.5". parseLine tells the two apart by the number
        // of values.
        if (e.kind != Kind::TouchCancel && (e.kind != Kind::TouchUp || e.hasPosition)) position();
        break;
    case Kind::MouseMove: position(); break;
    case Kind::MouseDown:
    case Kind::MouseUp:
        out += ' ';
        putInt(out, e.id);
        break;
    case Kind::Wheel:
        out += ' ';
        put(out, e.amount);
        break;
    case Kind::Axis:
        // The name is not escaped. One containing a space yields an extra word, and parseLine then
        // refuses the line for its count of values.
        out += ' ' + e.text + ' ';
        put(out, e.amount);
        break;
    case Kind::KeyDown:
    case Kind::KeyUp:
        out += ' ';
        out += keyName(e.key);
        break;
    case Kind::Text: out += ' ' + encodeText(e.text); break;
    case Kind::ReleaseAll: break;
    }
    return out;
}

// Checks the part common to all lines first, then the values of the kind. It sees one line alone;
// order between lines is left to read.
std::optional<InputRecording::Line> InputRecording::parseLine(std::string_view text, std::string& error) {
    auto fail = [&](std::string why) -> std::optional<Line> {
        error = std::move(why);
        return std::nullopt;
    };
    if (text.size() > MAX_LINE_BYTES) return fail("the line is too long");
    const std::vector<std::string_view> w = splitWords(text);
    // Also guards the subtraction below: with fewer than three words, w.size() - 3 would wrap
    // round to a huge count.
    if (w.size() < 3) return fail("a line needs a frame, a time step and a kind");
    Line line;
    const auto frame = number<uint64_t>(w[0]);
    if (!frame || *frame < 1 || *frame > MAX_FRAME) return fail("the frame is not valid");
    line.frame = *frame;
    const auto step = number<float>(w[1]);
    if (!step || *step < 0 || *step > MAX_STEP_SECONDS) return fail("the time step is not valid");
    line.step = *step;
    const std::string_view kind = w[2];
    const size_t values = w.size() - 3;
    // Does no range check, so each use must come after a test of values.
    auto arg = [&](size_t i) { return w[3 + i]; };
    if (kind == "step" || kind == "quit") {
        if (values != 0) return fail("\"" + std::string(kind) + "\" takes no values");
        line.kind = kind == "step" ? Line::Kind::Step : Line::Kind::Quit;
        return line;
    }
    if (kind == "size") {
        const auto size = values == 2 ? screenSize(arg(0), arg(1)) : std::nullopt;
        if (!size) return fail("\"size\" needs a width and a height");
        line.kind = Line::Kind::Size;
        std::tie(line.width, line.height) = *size;
        return line;
    }
    const KindName* found = nullptr;
    for (const KindName& n : kKinds)
        if (n.name == kind) found = &n;
    if (!found) return fail("unknown kind \"" + std::string(kind.substr(0, MAX_WORD)) + "\"");
    line.kind = Line::Kind::Input;
    InputEvent& e = line.event;
    e.kind = found->kind;
    auto readPosition = [&](size_t at) {
        const auto x = bounded(arg(at), MAX_POSITION), y = bounded(arg(at + 1), MAX_POSITION);
        if (!x || !y) return false;
        e.position = {*x, *y};
        e.hasPosition = true;
        return true;
    };
    const std::string bad = "\"" + std::string(kind) + "\" has wrong values";
    switch (e.kind) {
    case Kind::TouchDown:
    case Kind::TouchMove:
    case Kind::TouchUp:
    case Kind::TouchCancel: {
        // For touch-up the count decides: one value is an ID, three are an ID and a position. With
        // two values this is false, one value is expected, and the line is refused.
        const bool withPosition =
            e.kind == Kind::TouchDown || e.kind == Kind::TouchMove || (e.kind == Kind::TouchUp && values == 3);
        if (values != (withPosition ? 3u : 1u)) return fail(bad);
        const auto id = number<int>(arg(0));
        if (!id || (withPosition && !readPosition(1))) return fail(bad);
        e.id = *id;
        break;
    }
    case Kind::MouseMove:
        if (values != 2 || !readPosition(0)) return fail(bad);
        break;
    case Kind::MouseDown:
    case Kind::MouseUp: {
        const auto button = values == 1 ? number<int>(arg(0)) : std::nullopt;
        if (!button || *button < 0 || *button > 2) return fail(bad);
        e.id = *button;
        break;
    }
    case Kind::Wheel: {
        const auto amount = values == 1 ? bounded(arg(0), MAX_AMOUNT) : std::nullopt;
        if (!amount) return fail(bad);
        e.amount = *amount;
        break;
    }
    case Kind::Axis: {
        // An amount exists only if there were two values, so the isName test below can read
        // arg(0).
        const auto amount = values == 2 ? bounded(arg(1), MAX_AMOUNT) : std::nullopt;
        if (!amount || !isName(arg(0))) return fail(bad);
        e.text = arg(0);
        e.amount = *amount;
        break;
    }
    case Kind::KeyDown:
    case Kind::KeyUp: {
        const auto key = values == 1 ? keyFromName(arg(0)) : std::nullopt;
        if (!key) return fail(bad);
        e.key = *key;
        break;
    }
    case Kind::Text: {
        auto decoded = values == 1 ? decodeText(arg(0)) : std::nullopt;
        if (!decoded) return fail(bad);
        e.text = std::move(*decoded);
        break;
    }
    case Kind::ReleaseAll:
        if (values != 0) return fail(bad);
        break;
    }
    return line;
}

// Stops at the first bad line and returns nothing of what was read before it. A file that ends
// without a quit is accepted, since a run that was cut off leaves one.
std::optional<InputRecording> InputRecording::read(const std::string& path, std::string& error) {
    common::DataFile::Result file = common::DataFile::read(path, MAX_FILE_BYTES);
    switch (file.status) {
    case common::DataFile::Status::Ok: break;
    case common::DataFile::Status::Missing: error = "cannot be found"; return std::nullopt;
    case common::DataFile::Status::NotRegular: error = "is not a plain file"; return std::nullopt;
    case common::DataFile::Status::TooLarge:
        error = "is larger than " + std::to_string(MAX_FILE_BYTES >> 20) + " MiB";
        return std::nullopt;
    case common::DataFile::Status::Unreadable: error = "cannot be read (" + file.error + ")"; return std::nullopt;
    }
    const std::string& data = file.text;
    InputRecording rec;
    // A view into file.text, which lives until the return; the parsed lines own copies of their
    // strings.
    std::string_view rest = data;
    size_t lineNumber = 0;
    bool haveHeader = false;
    while (!rest.empty()) {
        ++lineNumber;
        const size_t end = rest.find('\n');
        std::string_view text = rest.substr(0, end);
        // After a final newline nothing remains and the loop ends, so it adds no line. A blank
        // line elsewhere does reach parseLine and is refused.
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        // Lets a file with CRLF line ends read the same as one with LF.
        if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
        std::string why;
        if (!haveHeader) {
            auto header = parseHeader(text, why);
            if (!header) {
                error = "line 1: " + why;
                return std::nullopt;
            }
            rec.header = std::move(*header);
            haveHeader = true;
            continue;
        }
        if (rec.lines.size() >= MAX_LINES) {
            error = "has more than " + std::to_string(MAX_LINES) + " lines";
            return std::nullopt;
        }
        auto line = parseLine(text, why);
        // Runs only for a line that parsed, so a parse error keeps its own reason. Comparing with
        // the last line is enough because the earlier ones are already in order. After "40 0.05
        // step", a line for frame 39 is refused, and so is one for frame 40 with another step;
        // several lines may share a frame if the step is equal.
        if (line && !rec.lines.empty()) {
            const Line& last = rec.lines.back();
            if (line->frame < last.frame)
                why = "the frame goes back", line.reset();
            else if (line->frame == last.frame && line->step != last.step)
                why = "one frame has two time steps", line.reset();
            else if (last.kind == Line::Kind::Quit)
                why = "a line follows the quit", line.reset();
        }
        if (!line) {
            error = "line " + std::to_string(lineNumber) + ": " + why;
            return std::nullopt;
        }
        rec.lines.push_back(std::move(*line));
    }
    if (!haveHeader) {
        error = "is empty";
        return std::nullopt;
    }
    return rec;
}

} // namespace engine
