// The baked pictures against what the game names: each listed picture exists at its game size
// times the bake scale, and the manifest tells the truth about every file.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>

namespace {

struct Size {
  int w = 0;
  int h = 0;
};

bool pngSize(const std::string& path, Size& size) {
  std::ifstream in(path, std::ios::binary);
  unsigned char head[24];
  if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return false;
  static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  for (int i = 0; i < 8; ++i) {
    if (head[i] != sig[i]) return false;
  }
  auto be32 = [&](int o) {
    return static_cast<int>((uint32_t{head[o]} << 24) | (uint32_t{head[o + 1]} << 16) |
                            (uint32_t{head[o + 2]} << 8) | uint32_t{head[o + 3]});
  };
  size = {be32(16), be32(20)};
  return true;
}

struct Entry {
  Size px;
  double scale = 0.0;
};

std::map<std::string, Entry> readManifest() {
  std::map<std::string, Entry> m;
  std::ifstream in(std::string(TEST_BAKED_DIR) + "/pictures.txt");
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream f(line);
    std::string name;
    Entry e;
    if (std::getline(f, name, '\t') && (f >> e.px.w >> e.px.h >> e.scale)) m[name] = e;
  }
  return m;
}

// The "Pictures the game names" table of the art README: picture and game size. A row may
// name a numbered run, `gfx/tile/tile01` .. `gfx/tile/tile44`.
std::map<std::string, Size> namedPictures() {
  std::map<std::string, Size> named;
  std::ifstream in(std::string(TEST_CONTENT_DIR) + "/art/README.md");
  std::string line;
  static const std::regex row(
      R"(^\|\s*`([^`]+)`(?:\s*\.\.\s*`([^`]+)`)?\s*\|\s*(\d+)\s*x\s*(\d+)\s*\|)");
  static const std::regex numbered(R"(^(.*?)(\d+)$)");
  while (std::getline(in, line)) {
    std::smatch m;
    if (!std::regex_search(line, m, row)) continue;
    const Size size{std::stoi(m[3]), std::stoi(m[4])};
    if (!m[2].matched) {
      named[m[1]] = size;
      continue;
    }
    std::smatch first, last;
    const std::string a = m[1], b = m[2];
    EXPECT_TRUE(std::regex_match(a, first, numbered) && std::regex_match(b, last, numbered) &&
                first[1] == last[1])
        << "bad run in the art README: " << line;
    if (first.empty() || last.empty()) continue;
    const size_t digits = first[2].length();
    for (int i = std::stoi(first[2]); i <= std::stoi(last[2]); ++i) {
      std::string n = std::to_string(i);
      named[first[1].str() + std::string(digits > n.size() ? digits - n.size() : 0, '0') + n] = size;
    }
  }
  return named;
}

TEST(BakedPictures, EveryNamedPictureExistsAtItsGameSize) {
  const auto manifest = readManifest();
  const auto named = namedPictures();
  ASSERT_GT(named.count("gfx/tile/tile44"), 0u) << "the art README's picture table is unreadable";
  for (const auto& [name, game] : named) {
    SCOPED_TRACE(name);
    auto it = manifest.find(name);
    ASSERT_NE(it, manifest.end()) << "not baked";
    const Entry& e = it->second;
    EXPECT_EQ(e.px.w, static_cast<int>(std::lround(game.w * e.scale)));
    EXPECT_EQ(e.px.h, static_cast<int>(std::lround(game.h * e.scale)));
  }
}

TEST(BakedPictures, ManifestMatchesTheFiles) {
  const auto manifest = readManifest();
  ASSERT_FALSE(manifest.empty());
  for (const auto& [name, e] : manifest) {
    SCOPED_TRACE(name);
    Size s;
    ASSERT_TRUE(pngSize(std::string(TEST_BAKED_DIR) + "/" + name + ".png", s));
    EXPECT_EQ(s.w, e.px.w);
    EXPECT_EQ(s.h, e.px.h);
  }
}

}  // namespace
