/*
 * Turns a label's string into the lines to draw. Lines cuts the text at each '\n' and, when
 * wrapping is on, hands each paragraph to BreakParagraph, which fills lines greedily by asking the
 * caller's measure for the width of every candidate. The width passed in and the measure's results
 * must share one unit. No lines are cached, so each call breaks the text afresh.
 */
#include "platform/ui/text.h"

#include "platform/core/type_registry.h"

ENGINE_DEFINE_ENUM(engine::TextAnchor, "TextAnchor",
                   {{"UpperLeft", engine::TextAnchor::UpperLeft},
                    {"UpperCenter", engine::TextAnchor::UpperCenter},
                    {"UpperRight", engine::TextAnchor::UpperRight},
                    {"MiddleLeft", engine::TextAnchor::MiddleLeft},
                    {"MiddleCenter", engine::TextAnchor::MiddleCenter},
                    {"MiddleRight", engine::TextAnchor::MiddleRight},
                    {"LowerLeft", engine::TextAnchor::LowerLeft},
                    {"LowerCenter", engine::TextAnchor::LowerCenter},
                    {"LowerRight", engine::TextAnchor::LowerRight}});

namespace engine {
namespace {

// UTF-8 bytes of the form 10xxxxxx continue a code point, so counting the other bytes counts code
// points: "é" is C3 A9 and only C3 counts.
bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

size_t CodePointCount(std::string_view s) {
  size_t n = 0;
  for (char c : s)
    if (!IsContinuationByte(c)) ++n;
  return n;
}

// The end of the code point that starts at i.
size_t NextCodePoint(std::string_view s, size_t i) {
  // The first step is unconditional, so the index advances even from a stray continuation byte and
  // callers' loops end.
  ++i;
  while (i < s.size() && IsContinuationByte(s[i])) ++i;
  return i;
}

// Greedy breaking of one paragraph (no '\n' in it).
void BreakParagraph(std::string_view para, float width, int fontSize, const TextMeasure& measure,
                    std::vector<std::string>& out) {
  std::string line;
  size_t i = 0;
  while (i < para.size()) {
    const size_t wordEnd = std::min(para.find(' ', i), para.size());
    const std::string_view word = para.substr(i, wordEnd - i);
    const std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
    // A space at the start of a line vanishes, because an empty line takes the next word without a
    // separator. Doubled spaces inside a line survive: "a  b" yields an empty word in the middle
    // and is rebuilt unchanged if it fits.
    if (measure(candidate, fontSize) <= width || (line.empty() && word.empty())) {
      line = candidate;
    } else if (!line.empty() && measure(word, fontSize) <= width) {
      out.push_back(line);
      line = std::string(word);
    } else {
      // The word alone is too wide: it starts a line and is split where each line runs out.
      if (!line.empty()) {
        out.push_back(line);
        line.clear();
      }
      for (size_t c = 0; c < word.size();) {
        const size_t next = NextCodePoint(word, c);
        const std::string piece(word.substr(c, next - c));
        // An empty line takes a character even if it is too wide, so every round makes progress.
        // With 20 units per character and a width of 50, "abcdef" becomes "ab" and "cd", while
        // "ef" stays open for the next word.
        if (!line.empty() && measure(line + piece, fontSize) > width) {
          out.push_back(line);
          line.clear();
        }
        line += piece;
        c = next;
      }
    }
    // Steps over the space; after the last word this passes the end and stops the loop.
    i = wordEnd + 1;
  }
  // Runs for an empty paragraph too, so blank lines in the text are kept.
  out.push_back(line);
}

}  // namespace

float EstimateTextWidth(std::string_view text, int fontSize) {
  return static_cast<float>(CodePointCount(text)) * static_cast<float>(fontSize) * 0.5f;
}

Text::Text() : Graphic(Color(0.2f, 0.2f, 0.2f, 1)) {}

std::vector<std::string> Text::Lines(float width, const TextMeasure& measure) const {
  std::vector<std::string> out;
  const std::string_view all = text_;
  size_t start = 0;
  // Ends after the piece that has no '\n' behind it: empty text gives one empty line, and "a\n"
  // gives "a" and an empty line.
  while (true) {
    const size_t nl = all.find('\n', start);
    const std::string_view para = all.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
    if (wrap_) BreakParagraph(para, width, fontSize_, measure, out);
    else out.emplace_back(para);
    if (nl == std::string_view::npos) break;
    start = nl + 1;
  }
  return out;
}

void Text::DescribeFields(FieldTableFor<Text>& t) {
  t.Field("text", &Text::text_);
  t.Field("fontSize", &Text::fontSize_);
  t.Field("alignment", &Text::alignment_);
  t.Field("wrap", &Text::wrap_);
  t.Field("outlineWidth", &Text::outlineWidth_);
  t.Field("outlineColor", &Text::outlineColor_);
  t.Field("shadowOffset", &Text::shadowOffset_);
  t.Field("shadowColor", &Text::shadowColor_);
}

}  // namespace engine

ENGINE_COMPONENT_DERIVED(engine::Text, engine::Graphic, "Text") { engine::Text::DescribeFields(t); }
