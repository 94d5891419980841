#include "platform/ui/Text.h"

#include <algorithm>
#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/ui/RichText.h"
#include "platform/ui/UIDrawState.h"
#include "platform/ui/UIRect.h"

namespace {

constexpr float kLineSpacing = 1.2f;     // line height per font size
constexpr float kOutlineWidth = 0.07f;   // per font size

// Something laid out on a line: a stretch of styled text or an icon.
struct Piece {
  std::string text;
  Color color;
  bool bold = false;
  const Sprite* sprite = nullptr;
  float width = 0.0f;
  bool blank = false;  // only spaces: where a line may wrap
};

using Line = std::vector<Piece>;

float WidthOf(const Line& line) {
  float width = 0.0f;
  for (const Piece& piece : line) width += piece.width;
  return width;
}

// Splits a parsed line into words, blanks and icons, measured.
Line Tokenize(const RichTextLine& source, const Text& label, float fontSize, RenderContext& context) {
  Line pieces;
  for (const RichTextRun& run : source.runs) {
    Piece style;
    style.bold = label.bold || run.bold;
    style.color = run.color ? run.color->WithAlpha(run.color->a * label.color.a) : label.color;
    if (run.sprite >= 0) {
      const SpriteAsset* icons = label.sprites;
      if (!icons || run.sprite >= static_cast<int>(icons->size()) || !(*icons)[run.sprite]) continue;
      style.sprite = (*icons)[run.sprite];
      style.width = fontSize;
      pieces.push_back(style);
      continue;
    }
    std::size_t i = 0;
    while (i < run.text.size()) {
      const bool blank = run.text[i] == ' ';
      std::size_t end = i;
      while (end < run.text.size() && (run.text[end] == ' ') == blank) ++end;
      Piece piece = style;
      piece.text = run.text.substr(i, end - i);
      piece.blank = blank;
      piece.width = context.MeasureText(piece.text, fontSize, piece.bold);
      pieces.push_back(std::move(piece));
      i = end;
    }
  }
  return pieces;
}

// Greedy wrapping at blanks; pieces without a blank between them stay together, and a word
// wider than the line gets a line of its own. Blanks at a wrap are dropped.
void Wrap(const Line& pieces, float maxWidth, std::vector<Line>& out) {
  Line line;
  float width = 0.0f;
  std::size_t i = 0;
  while (i < pieces.size()) {
    std::size_t wordEnd = i;
    float blanks = 0.0f;
    while (wordEnd < pieces.size() && pieces[wordEnd].blank) blanks += pieces[wordEnd++].width;
    const std::size_t wordStart = wordEnd;
    float word = 0.0f;
    while (wordEnd < pieces.size() && !pieces[wordEnd].blank) word += pieces[wordEnd++].width;
    if (wordStart == wordEnd) break;  // trailing blanks

    std::size_t from = i;
    if (!line.empty() && width + blanks + word > maxWidth) {
      out.push_back(std::move(line));
      line.clear();
      width = 0.0f;
      from = wordStart;
    }
    for (std::size_t k = from; k < wordEnd; ++k) {
      line.push_back(pieces[k]);
      width += pieces[k].width;
    }
    i = wordEnd;
  }
  out.push_back(std::move(line));
}

// Joins neighbouring text of one style, so that each is drawn (and kerned) in one go.
Line Merged(const Line& line) {
  Line merged;
  for (const Piece& piece : line) {
    if (!merged.empty() && !piece.sprite && !merged.back().sprite && merged.back().bold == piece.bold &&
        merged.back().color == piece.color) {
      merged.back().text += piece.text;
      merged.back().width += piece.width;
      continue;
    }
    merged.push_back(piece);
  }
  return merged;
}

std::vector<Line> Layout(const Text& label, float fontSize, const Rect& rect, RenderContext& context) {
  std::vector<Line> lines;
  for (const RichTextLine& source : RichText::Parse(label.text)) {
    const Line pieces = Tokenize(source, label, fontSize, context);
    if (label.wrap && rect.size.x > 0.0f)
      Wrap(pieces, rect.size.x, lines);
    else
      lines.push_back(pieces);
  }
  return lines;
}

// How far the lines overflow the box: 1 when they fit, else the larger of width and height over the box's.
float Overflow(const std::vector<Line>& lines, float fontSize, const Rect& rect) {
  float widest = 0.0f;
  for (const Line& line : lines) widest = std::max(widest, WidthOf(line));
  const float height = fontSize * kLineSpacing * static_cast<float>(lines.size());
  float overflow = 1.0f;
  if (rect.size.x > 0.0f) overflow = std::max(overflow, widest / rect.size.x);
  if (rect.size.y > 0.0f) overflow = std::max(overflow, height / rect.size.y);
  return overflow;
}

Rect BoxOf(const Text& label) {
  const UIRect* uiRect = label.gameObject().GetComponent<UIRect>();
  return uiRect ? uiRect->LocalRect() : Rect{};
}

// The label's lines at the size that fits its box, and that size.
struct Fitted {
  float size;
  std::vector<Line> lines;
};

Fitted FitToBox(const Text& label, const Rect& rect, RenderContext& context) {
  Fitted fitted{label.fontSize, Layout(label, label.fontSize, rect, context)};
  // Wrapping changes with the size, so shrink a few times until the lines fit.
  for (int attempt = 0; attempt < 4; ++attempt) {
    const float overflow = Overflow(fitted.lines, fitted.size, rect);
    if (overflow <= 1.0f) break;
    fitted.size = fitted.size / overflow * 0.98f;
    fitted.lines = Layout(label, fitted.size, rect, context);
  }
  return fitted;
}

}  // namespace

float Text::FittedFontSize(RenderContext& context) const { return FitToBox(*this, BoxOf(*this), context).size; }

void Text::Draw(RenderContext& context) const {
  if (text.empty() || fontSize <= 0.0f) return;
  const Rect rect = BoxOf(*this);
  const auto [size, lines] = FitToBox(*this, rect, context);

  const UIDrawState& shading = UIDrawState::Current();
  const float lineHeight = size * kLineSpacing;
  const float firstY = rect.center.y + lineHeight * static_cast<float>(lines.size() - 1) * 0.5f;
  const float outline = size * kOutlineWidth;
  const Vector2 outlineOffsets[] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}};
  const bool outlined = outlineColor.a > 0.0f;

  for (int pass = outlined ? 0 : 1; pass < 2; ++pass) {
    const bool outlinePass = pass == 0;
    for (std::size_t row = 0; row < lines.size(); ++row) {
      const Line line = Merged(lines[row]);
      const float width = WidthOf(line);
      float x = align == TextAlign::Left ? rect.left() : align == TextAlign::Right ? rect.right() - width : rect.center.x - width * 0.5f;
      const float y = firstY - lineHeight * static_cast<float>(row);
      for (const Piece& piece : line) {
        if (piece.sprite) {
          if (!outlinePass && piece.sprite->paint) {
            const Rect box{{x + size * 0.5f, y}, {size, size}};
            piece.sprite->paint(context, box, shading.Shade(Color{}.WithAlpha(color.a)));
          }
        } else if (outlinePass) {
          const Color edge = shading.Shade(outlineColor.WithAlpha(outlineColor.a * piece.color.a));
          for (const Vector2 offset : outlineOffsets)
            context.DrawText(piece.text, Vector2{x, y} + offset * outline, size, edge, TextAlign::Left, piece.bold);
        } else {
          context.DrawText(piece.text, {x, y}, size, shading.Shade(piece.color), TextAlign::Left, piece.bold);
        }
        x += piece.width;
      }
    }
  }
}
