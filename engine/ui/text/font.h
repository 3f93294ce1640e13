#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/ui/draw/distance_field.h"

namespace Engine {

/// Names a folder of fonts to take in place of those that ship with the program, as the fault trials do.
inline constexpr const char* kFontFolderVariable = "BANNERHOLD_FONTS";

/// The path of one of the font files that the build puts into the folder "fonts" beside the programs.
std::filesystem::path FontPath(std::string_view fileName);

/// The whole of a font file. Throws `"PATH" is not a usable font`, with the reason where it can tell one, if it is not
/// a regular file, is empty or larger than 64 MB, cannot be read, or fails the check of its tables.
std::vector<unsigned char> ReadFontFile(std::string_view fileName);

/// The interface's type: League Spartan, and DejaVu for the characters that it lacks. All measures are in ems.
class Font {
public:
    static constexpr std::string_view kMainFile = "LeagueSpartan-ExtraBold.otf";
    static constexpr std::string_view kFallbackFile = "DejaVuSans-Bold.ttf";
    /// Both faces are scaled to this height of a capital, so that they mix.
    static constexpr float kCapitalHeight = 0.7f;
    static constexpr float kLineHeight = 1.15f;

    Font();
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    /// How far the pen moves for `code` when `next` follows it.
    float Advance(char32_t code, char32_t next) const;

    /// The character's figure, with the pen on the baseline as its origin. Nothing for one that leaves no ink.
    std::optional<DistanceField> Bake(char32_t code) const;

private:
    struct Face;

    const Face& FaceOf(char32_t code) const;

    std::unique_ptr<Face> _main;
    std::unique_ptr<Face> _fallback;
};

}  // namespace Engine
