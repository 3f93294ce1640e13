/*
 * Reads written music into notes counted in steps. ParsePhrase splits a phrase into bars and
 * words, and AddWord moves the score on by one step for each word, whether it strikes, holds or
 * rests. Arrange parses every phrase first, even one the order leaves out, and then joins them by
 * shifting their notes.
 */
#include "engine/audio/score.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <stdexcept>

#include "engine/app/quoted.h"

namespace Engine {
namespace {

constexpr int kDrumKey = 69;
constexpr float kAccentVolume = 1.35f;
constexpr float kSoftVolume = 0.55f;

// Drops empty parts, so doubled spaces and a bar line at either end do no harm. The parts are
// views into `text` and must not outlive it.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find(separator), text.size());
        if (end > 0) parts.push_back(text.substr(0, end));
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return parts;
}

// C4 is 12 * 5 + 0 = 60, and Bb2 is 12 * 3 + 11 - 1 = 46.
int ParseKey(std::string_view name) {
    if (name == "x") return kDrumKey;

    const bool sharp = name.size() == 3 && name[1] == '#';
    const bool flat = name.size() == 3 && name[1] == 'b';
    const bool wellFormed = (name.size() == 2 || sharp || flat) && name.front() >= 'A' && name.front() <= 'G' &&
                            name.back() >= '0' && name.back() <= '8';
    if (!wellFormed) throw std::invalid_argument(fmt::format("{} is not a note", Quoted(name)));

    // Indexed from the letter A, though an octave starts at C, so A and B lie above the C of the
    // same number.
    constexpr std::array kSemitonesAboveC = {9, 11, 0, 2, 4, 5, 7};
    const int octave = name.back() - '0';
    return 12 * (octave + 1) + kSemitonesAboveC[name.front() - 'A'] + (sharp ? 1 : 0) - (flat ? 1 : 0);
}

void AddWord(Score& score, std::string_view word) {
    const int step = score.steps++;
    if (word == ".") return;
    if (word == "-") {
        // Lengthens every note that ends just here, hence a whole chord. In "C4 -" the note grows
        // to 2 steps; in "C4 . -" it ended at step 1, so the hold at step 2 finds nothing.
        for (Note& note : score.notes) {
            if (note.start + note.length == step) ++note.length;
        }
        return;
    }

    float volume = 1;
    // A mark standing alone is left as it is, and ParseKey rejects it.
    if (word.size() > 1 && (word.back() == '!' || word.back() == '?')) {
        volume = word.back() == '!' ? kAccentVolume : kSoftVolume;
        word.remove_suffix(1);
    }
    for (std::string_view name : Split(word, '+')) {
        score.notes.push_back({.start = step, .key = ParseKey(name), .volume = volume});
    }
}

// Must shift the notes before `steps` grows, as the old total is where the phrase begins.
void Append(Score& score, const Score& phrase) {
    for (Note note : phrase.notes) {
        note.start += score.steps;
        score.notes.push_back(note);
    }
    score.steps += phrase.steps;
}

}  // namespace

Score ParsePhrase(std::string_view phrase) {
    Score score;
    std::size_t barLength = 0;
    for (std::string_view bar : Split(phrase, '|')) {
        // The first bar that has words sets the length for the rest.
        const std::vector<std::string_view> words = Split(bar, ' ');
        if (barLength == 0) barLength = words.size();
        if (words.size() != barLength) {
            throw std::invalid_argument(
                fmt::format("the bar {} has {} steps, and the first has {}", Quoted(bar), words.size(), barLength));
        }
        for (std::string_view word : words) AddWord(score, word);
    }
    return score;
}

Score Arrange(const SoundTrack& track) {
    std::vector<Score> phrases;
    for (const std::string& phrase : track.phrases) phrases.push_back(ParsePhrase(phrase));

    Score score;
    if (track.order.empty()) {
        for (const Score& phrase : phrases) Append(score, phrase);
    }
    for (char letter : track.order) {
        if (letter == ' ') continue;
        // A is the first phrase. With phrases of 16 steps, "AABA" makes 64.
        const int index = letter - 'A';
        if (index < 0 || index >= std::ssize(phrases)) {
            throw std::invalid_argument(
                fmt::format("the order names a phrase {} that is not there", Quoted(std::string(1, letter))));
        }
        Append(score, phrases[index]);
    }
    return score;
}

}  // namespace Engine
