#pragma once
// The `controls` listing of a program run (docs/scripting.md), read back:
// one entry per control with its path, kind, caption, whether it is on
// screen, its rectangle and the texts drawn on it.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/math.h"

namespace tv::test {

struct Listed {
  std::string path, kind, caption;
  bool shown = false;
  Rect rect;
  std::vector<std::string> drawn;
};

inline std::vector<std::string> Split(const std::string& s, const std::string& sep) {
  std::vector<std::string> out;
  size_t pos = 0;
  while (true) {
    size_t at = s.find(sep, pos);
    out.push_back(s.substr(pos, at == std::string::npos ? std::string::npos : at - pos));
    if (at == std::string::npos) return out;
    pos = at + sep.size();
  }
}

inline std::vector<Listed> ReadListing(const std::filesystem::path& file) {
  std::vector<Listed> out;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) {
    std::vector<std::string> c = Split(line, "\t");
    if (c.size() < 8) continue;
    Listed l;
    l.path = c[0];
    l.kind = c[1];
    l.caption = c[5] == "-" ? "" : c[5];
    float x, y, w, h;
    l.shown = c[3] != "hidden" && std::sscanf(c[6].c_str(), "%f,%f,%f,%f", &x, &y, &w, &h) == 4;
    if (l.shown) l.rect = Rect(x, y, w, h);
    if (c[7] != "-") l.drawn = Split(c[7], " | ");
    out.push_back(std::move(l));
  }
  return out;
}

}  // namespace tv::test
