// ms to build a rich text from 3,000 words of styled XML, ms per formatText
// of it 400 px wide (per word and per character), ms per formatText after a
// width change, and the time per word at 3,000 against 750: near 1 when the
// layout stays linear in the text, near 4 if it were quadratic.

#include <chrono>
#include <cstdio>
#include <string>

#include "base/AutoreleasePool.h"
#include "ui/UIRichText.h"

using namespace mirel2d;
using namespace mirel2d::ui;
using Clock = std::chrono::steady_clock;

namespace {

double ms_since(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Paragraphs of plain, bold, italic, coloured and linked words.
std::string document(int words) {
  static const char* const kWords[] = {"alpha", "beta", "gamma", "delta", "epsilon", "zeta", "eta", "theta"};
  std::string xml = "<font face='DejaVu Sans' size='18'>";
  for (int i = 0; i < words; ++i) {
    const char* w = kWords[i % 8];
    switch (i % 10) {
      case 3:
        xml += std::string("<b>") + w + "</b> ";
        break;
      case 5:
        xml += std::string("<i>") + w + "</i> ";
        break;
      case 7:
        xml += std::string("<font color='#ff8000'>") + w + "</font> ";
        break;
      case 9:
        xml += std::string("<a href='https://x.test/") + w + "'>" + w + "</a> ";
        break;
      default:
        xml += std::string(w) + " ";
        break;
    }
    if (i % 120 == 119) xml += "<br/>";
  }
  return xml + "</font>";
}

struct Figures {
  double build, word, chr, widthChange;
};

Figures measure(int words) {
  Figures f{};
  const std::string xml = document(words);
  auto start = Clock::now();
  RichText* rt = RichText::createWithXML(xml);
  f.build = ms_since(start);
  rt->retain();
  rt->ignoreContentAdaptWithSize(false);
  rt->setContentSize(Size(400, 100));
  rt->formatText();  // warm the glyph textures

  const int passes = 3;
  auto timed = [&](auto change) {
    double total = 0;
    for (int i = 0; i < passes; ++i) {
      change(i);
      const auto t = Clock::now();
      rt->formatText();
      total += ms_since(t);
      PoolManager::getInstance()->getCurrentPool()->clear();
    }
    return total / passes;
  };
  f.word = timed([&](int) { rt->setVerticalSpace(rt->getVerticalSpace() + 1); });
  rt->setWrapMode(RichText::WrapMode::WRAP_PER_CHAR);
  f.chr = timed([&](int) { rt->setVerticalSpace(rt->getVerticalSpace() + 1); });
  rt->setWrapMode(RichText::WrapMode::WRAP_PER_WORD);
  f.widthChange = timed([&](int i) { rt->setContentSize(Size(i % 2 ? 400 : 260, 100)); });
  rt->release();
  PoolManager::getInstance()->getCurrentPool()->clear();
  return f;
}

}  // namespace

int main() {
  const Figures small = measure(750);
  const Figures big = measure(3000);
  std::printf("rich text of 3,000 words of XML: build %.2f ms\n", big.build);
  std::printf("formatText 400 px wide: per word %.2f ms, per character %.2f ms\n", big.word, big.chr);
  std::printf("formatText after a width change: %.2f ms\n", big.widthChange);
  std::printf("time per word, 3,000 against 750 words: %.2f (1 is linear)\n",
              (big.widthChange / 3000) / (small.widthChange / 750));
  return 0;
}
