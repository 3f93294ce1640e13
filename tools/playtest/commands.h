#pragma once

#include <iosfwd>
#include <nlohmann/json_fwd.hpp>

#include "tools/playtest/headless_game.h"

namespace Playtest {

/// Carries out the lines of the playtest language; docs/playtest.md lists them.
class Commands {
public:
    explicit Commands(HeadlessGame& game);
    ~Commands();
    Commands(const Commands&) = delete;
    Commands& operator=(const Commands&) = delete;

    /// The answer is one line of JSON. A command that fails says so in it.
    std::string Run(const std::string& line);

private:
    using Json = nlohmann::ordered_json;

    void Step(std::istream& words, Json& answer);
    void Paced(std::istream& words, Json& answer);
    void Touch(std::istream& words, Json& answer);
    void Key(std::istream& words, Json& answer);
    void Text(std::istream& words, Json& answer);
    void Tap(std::istream& words, Json& answer);
    void Look(std::istream& words, Json& answer);
    void Walk(std::istream& words, Json& answer);
    void Autoplay(std::istream& words, Json& answer);
    void Play(std::istream& words, Json& answer);
    void Monkey(std::istream& words, Json& answer);
    void Entities(std::istream& words, Json& answer);
    void Set(std::istream& words, Json& answer);
    void Shot(std::istream& words, Json& answer);
    void Stats(std::istream& words, Json& answer);

    HeadlessGame& _game;
    int _frameTicket;
    /// Since the last `stats`.
    std::vector<double> _frameMs;
};

}  // namespace Playtest
