/*
 * Fills lines greedily in one walk over the text: blanks move the pen, while a word is measured
 * whole and then placed character by character. The pen and the last entry of `lineWidths`
 * describe the current line. That entry follows the pen only when a character is placed, which
 * keeps trailing blanks out of the width. The first line must be opened before anything else, as
 * the other steps read the last entry.
 */
#include "engine/ui/text/text_layout.h"

#include <algorithm>
#include <utility>

namespace Engine {
namespace {

bool IsBlank(char32_t code) {
    return code == U' ' || code == U'\t' || code == U'\r' || code == U'\n';
}

class Typesetter {
public:
    Typesetter(std::span<const StyledCharacter> text, float maxWidth, LongWords longWords,
               const AdvanceFunction& advance)
        : _text(text), _maxWidth(maxWidth), _longWords(longWords), _advance(advance) {}

    TextLayout Run() {
        NewLine();
        std::size_t index = 0;
        while (index < _text.size()) {
            const char32_t code = _text[index].code;
            if (!IsBlank(code)) {
                index = PlaceWord(index);
                continue;
            }
            if (code == U'\n') {
                NewLine();
            } else {
                // Tabs and carriage returns move the pen as far as a space does.
                _pen += _advance(U' ', 0);
            }
            ++index;
        }
        return std::move(_layout);
    }

private:
    /// Returns the index after the word.
    std::size_t PlaceWord(std::size_t start) {
        std::size_t end = start;
        float width = 0;
        for (; end < _text.size() && !IsBlank(_text[end].code); ++end) width += AdvanceAt(end);
        MakeRoom(width);

        const bool breaks = _longWords == LongWords::Break && width > _maxWidth;
        for (std::size_t index = start; index < end; ++index) {
            const float advance = AdvanceAt(index);
            // With a `maxWidth` of 25 and three advances of 10, the word is 30 wide; the third
            // character would end at 30, so it opens a new line.
            if (breaks) MakeRoom(advance);
            _layout.characters.push_back({_text[index], _pen, _layout.LineCount() - 1});
            _pen += advance;
            _layout.lineWidths.back() = _pen;
        }
        return end;
    }

    float AdvanceAt(std::size_t index) const {
        return _advance(_text[index].code, index + 1 < _text.size() ? _text[index + 1].code : 0);
    }

    void MakeRoom(float width) {
        // A line whose width is still 0 is kept however wide the word is, so no empty line appears
        // before an overlong word.
        if (_layout.lineWidths.back() > 0 && _pen + width > _maxWidth) NewLine();
    }

    void NewLine() {
        _layout.lineWidths.push_back(0);
        _pen = 0;
    }

    std::span<const StyledCharacter> _text;
    float _maxWidth;
    LongWords _longWords;
    const AdvanceFunction& _advance;
    TextLayout _layout;
    float _pen = 0;
};

}  // namespace

float TextLayout::Width() const {
    // Needs at least one line, which `Run` provides even for an empty text.
    return *std::max_element(lineWidths.begin(), lineWidths.end());
}

TextLayout LayOutText(std::span<const StyledCharacter> text, float maxWidth, LongWords longWords,
                      const AdvanceFunction& advance) {
    return Typesetter(text, maxWidth, longWords, advance).Run();
}

}  // namespace Engine
